// An image list reference of a component, watched for the list's removal wherever the list is
// owned, so that the reference never outlives it.
#pragma once

#include "host/core/component.h"
#include "host/graphics/imagelist.h"

namespace vx::detail {

// Points Field at Value; Other is the watcher's second reference, whose list stays watched.
// False when Field held Value already.
inline bool SetImageListRef(host::TComponent& Watcher, host::TCustomImageList*& Field,
                            host::TCustomImageList* Other, host::TCustomImageList* Value) {
  if (Value == Field)
    return false;
  if (Field && Field != Other)
    Field->RemoveFreeNotification(&Watcher);
  Field = Value;
  if (Value)
    Value->FreeNotification(&Watcher);
  return true;
}

}  // namespace vx::detail
