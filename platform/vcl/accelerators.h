#pragma once
// Captions with "&" accelerators: "เ&ลิกการทำงาน ( EXIT )" shows as
// "เลิกการทำงาน ( EXIT )" with "ล" underlined, and Alt+ล chooses it. "&&"
// shows one "&".

#include <string>
#include <string_view>

namespace vcl {

// The accelerator character of a caption (ASCII letters in lower case), or 0.
char32_t AcceleratorOf(std::string_view caption);
// The caption as shown, without the accelerator marks.
std::string CaptionText(std::string_view caption);
// Whether pressing `key` with Alt chooses the caption (ASCII letters in either case).
bool IsAccelerator(char32_t key, std::string_view caption);

}  // namespace vcl
