/*
 * Edits a short UTF-8 text by whole characters: a byte of the form 10xxxxxx belongs to the
 * character before it, so cutting and erasing step over such bytes.
 */
#include "app/initials_entry.h"

namespace podem {
namespace {

bool isContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string InitialsEntry::cut(std::string_view text) {
  std::size_t characters = 0;
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    if (isContinuation(text[end])) continue;
    // Stops at the first byte of a fourth character, so "ABCD" is cut at 3 and a third character
    // keeps all its bytes.
    if (characters == kMaxCharacters) break;
    ++characters;
  }
  return std::string(text.substr(0, end));
}

void InitialsEntry::open(std::string_view text) {
  text_ = cut(text);
  open_ = true;
}

void InitialsEntry::type(std::string_view text) {
  if (!open_ || text.empty()) return;
  const std::string next = cut(text_ + std::string(text));
  // Typing into a full field cuts back to the same text, and the listener is not called.
  if (next == text_) return;
  text_ = next;
  changed();
}

void InitialsEntry::erase() {
  if (!open_ || text_.empty()) return;
  std::size_t end = text_.size() - 1;
  while (end > 0 && isContinuation(text_[end])) --end;
  text_.erase(end);
  changed();
}

void InitialsEntry::changed() {
  if (listener_) listener_(text_);
}

}  // namespace podem
