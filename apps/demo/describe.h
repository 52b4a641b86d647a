// What vxdemo --classes and --describe print: the registered classes, and a class's published
// properties and events as Markdown tables, read from its property table.
#pragma once

#include <iosfwd>

#include "host/core/object.h"

namespace demo {

// Every registered class, one name a line, sorted.
void ListClasses(std::ostream& Out);
// The class's ancestry, then a table of its published properties (name, type, default, when a
// form file stores it) and one of its events (name, handler arguments).
void DescribeClass(const host::TClassInfo& Class, std::ostream& Out);

}  // namespace demo
