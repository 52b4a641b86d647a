// The designer's small modal dialogs: a question with buttons, and a line of text to enter.
// Their controls are named (MessageLabel, YesButton, NoButton, CancelButton, OkButton,
// ValueEdit) so that scripts and tests find them. And a colour picker.
#pragma once

#include <optional>

#include <string>
#include <utility>
#include <vector>
#include "host/core/colors.h"

namespace designer {

// Asks Text in a dialog captioned Caption with one button per (caption, modal result) pair and
// returns the result of the button chosen (mrCancel when the dialog is closed otherwise).
int AskUser(const std::string& Caption, const std::string& Text,
            const std::vector<std::pair<std::string, int>>& Buttons);

// Asks for a line of text, starting with Initial; Enter or OK give it, Escape or Cancel nothing.
std::optional<std::string> AskText(const std::string& Caption, const std::string& Prompt,
                                   const std::string& Initial);

// The sixteen basic colours, in the order the colour picker shows them.
const std::vector<host::TColor>& BasicColors();

// Shows the basic colours as swatches (named Swatch0 to Swatch15), the current one pressed;
// a click on one gives it, Cancel nothing.
std::optional<host::TColor> PickColor(host::TColor Current);

}  // namespace designer
