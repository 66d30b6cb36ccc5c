#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Percent-encodes every byte outside the unreserved set (letters, digits, "-._~").
// A space becomes "%20", which form decoders read the same as "+"; bytes of
// multi-byte UTF-8 characters are encoded one by one, so any text, zero-width
// characters included, arrives unchanged after decoding.
std::string PercentEncode(std::string_view text);

// Reverses PercentEncode. With `plusAsSpace` a "+" reads as a space, as in form
// bodies and queries. A "%" not followed by two hex digits is kept as it stands.
std::string PercentDecode(std::string_view text, bool plusAsSpace);

// Splits an application/x-www-form-urlencoded text ("a=1&b=x%20y") into its
// decoded name/value pairs, in their order. Empty pieces ("a=1&&b=2") are skipped;
// a piece without "=" is a name with an empty value.
std::vector<std::pair<std::string, std::string>> DecodeFormFields(std::string_view encoded);

// True when the address starts with "http://" or "https://" (letter case ignored)
// and has something after the scheme.
bool IsHttpUrl(std::string_view url);

}  // namespace engine
