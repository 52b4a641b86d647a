// The demo's item pictures: twelve full-colour icons with transparent backgrounds, each drawn
// for 32 and for 16 pixels and kept in source as named pictures, so that the demo looks the
// same on every machine.
#pragma once

#include <string>

#include "host/graphics/imagelist.h"

namespace demo {

// The pictures in the order FillDemoImages adds them: each one's value is its image index.
enum class TDemoIcon : int {
  Inbox,         // an envelope
  Outbox,        // an envelope with an arrow going out
  Drafts,        // a page with a pencil
  DeletedItems,  // a wastebasket
  Calendar,      // a calendar page
  Contacts,      // a person
  Tasks,         // a clipboard with a checked list
  Notes,         // a sticky note
  Journal,       // a book
  Folder,        // a yellow folder
  TextDocument,  // a page with lines
  Program,       // a window
};
constexpr int kDemoIconCount = 12;

// Adds the 24 pictures to the program's resources; later calls do nothing.
void RegisterDemoIcons();

// The name of Icon's picture drawn for Size (32 or 16) pixels, such as "DEMO_INBOX32".
std::string DemoIconName(TDemoIcon Icon, int Size);

// Replaces the images of List, which must be 32 x 32 or 16 x 16, with the twelve pictures of
// its size in the order of TDemoIcon.
void FillDemoImages(host::TCustomImageList& List);

}  // namespace demo
