// Initials: the three characters a hall row is signed with, and the remembered last signature
// that the signing screen offers as its suggestion.
#pragma once

#include <string>
#include <string_view>

#include "core/key_value_store.h"

namespace podem {

inline constexpr size_t kInitialsLength = 3;
inline constexpr const char* kSignatureKey = "podem:hall:signature";

// Upper-cases UTF-8 text by the full case mapping (so a sharp s becomes SS), keeps only A-Z and
// 0-9, and cuts to three characters.
std::string normaliseInitials(std::string_view text);

// The typed initials when they normalise to something, else the normalised suggestion.
std::string finalInitials(std::string_view typed, std::string_view suggestion);

// Empty text when nothing is stored or the store is null.
std::string readSignature(KeyValueStore* store);
void writeSignature(KeyValueStore* store, const std::string& initials);

}  // namespace podem
