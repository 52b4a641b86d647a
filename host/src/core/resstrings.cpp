/*
 * Looks up resource strings in the current catalogue, by identifier first and then by text, and
 * falls back to the built-in text.
 */
#include "host/core/resstrings.h"

#include "host/core/catalogue.h"
#include "host/core/exceptions.h"

namespace host {

std::string LoadResString(const TResourceString& Res) {
  std::string_view Text = Res.Text ? Res.Text : "";
  if (const TCatalogue* Catalogue = CurrentCatalogue()) {
    if (Res.Ident) {
      if (const std::string* Found = Catalogue->Find(Res.Ident, Text))
        return *Found;
    }
    if (const std::string* Found = Catalogue->Find(Text))
      return *Found;
  }
  return std::string(Text);
}

std::string Format(const TResourceString& Pattern, std::initializer_list<TVarRec> Args) {
  std::string Text = LoadResString(Pattern);
  std::string_view English = Pattern.Text ? Pattern.Text : "";
  if (Text == English)
    return Format(English, Args);
  try {
    // A translated pattern whose placeholders don't suit the arguments raises EConvertError; the
    // built-in pattern is then used.
    return Format(std::string_view(Text), Args);
  } catch (const EConvertError&) {
    return Format(English, Args);
  }
}

}  // namespace host
