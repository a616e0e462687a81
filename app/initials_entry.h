// InitialsEntry: the hidden one-line text field the signing card types initials into. It holds at
// most three characters, hears typed text and Backspace from the host's text input (so hardware
// and on-screen keyboards both work), and tells its listener the whole text after every edit;
// the listener normalises it. While closed it ignores typing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace podem {

class InitialsEntry {
 public:
  static constexpr std::size_t kMaxCharacters = 3;
  static constexpr const char* kLabel = "Your initials";

  void onChange(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }
  // Sets the text (cut to three characters) and starts taking keyboard input.
  void open(std::string_view text);
  void close() { open_ = false; }
  bool isOpen() const { return open_; }
  const std::string& value() const { return text_; }
  // Replaces the text without telling the listener (the listener's own normalised form).
  void setValue(std::string_view text) { text_ = cut(text); }

  // Typed UTF-8 text, appended while open and room remains; the listener hears the result.
  void type(std::string_view text);
  // Removes the last character while open.
  void erase();

 private:
  static std::string cut(std::string_view text);
  void changed();

  std::function<void(const std::string&)> listener_;
  std::string text_;
  bool open_ = false;
};

}  // namespace podem
