// SPDX-License-Identifier: GPL-3.0-or-later
// TextToInteger against a slow reference that follows the rules literally:
// the same texts are accepted, with the same values, and every refusal
// quotes the text; IntegerToText writes each value back readably.
#include "numtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool AllOf(std::string_view s, std::string_view allowed) {
    for (char c : s) {
        if (allowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

std::string_view WithoutLeadingZeros(std::string_view s) {
    while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    return s;
}

std::optional<std::int64_t> Reference(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;

    std::string_view hex;
    bool isHex = true;
    if (text.starts_with("0x") || text.starts_with("0X")) hex = text.substr(2);
    else if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) hex = text.substr(1);
    else isHex = false;
    if (isHex) {
        if (hex.empty() || !AllOf(hex, "0123456789abcdefABCDEF")) return std::nullopt;
        const std::string_view significant = WithoutLeadingZeros(hex);
        if (significant.size() > 8) return std::nullopt;
        const unsigned long bits = significant.empty() ? 0 : std::stoul(std::string(significant), nullptr, 16);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !AllOf(text, "0123456789")) return std::nullopt;
    const std::string_view significant = WithoutLeadingZeros(text);
    if (significant.size() > 10) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : significant) magnitude = magnitude * 10 + (c - '0');
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int64_t> want = Reference(text);
    try {
        const numtext::Integer got = numtext::TextToInteger(text);
        if (!want || *want != got) std::abort();
        // Written back: plain decimal digits without leading zeros, read as the same value.
        const std::string written = numtext::IntegerToText(got);
        if (written != std::to_string(got) || numtext::TextToInteger(written) != got) std::abort();
    } catch (const numtext::ConversionError& e) {
        if (want) std::abort();
        // what() is a C string: it ends at a NUL inside the text.
        const std::string message = "'" + std::string(text) + "' ist kein gültiger Integerwert";
        if (std::string(e.what()) != std::string(message.c_str())) std::abort();
    }
    return 0;
}
