#pragma once
#include <cstdint>
#include <string_view>

namespace holdem {

// Compares the running app's version with the minimum the remote configuration asks for. Versions are dotted
// decimal numbers compared in order, part by part as numbers: 2.0.0 is newer than 1.5.0, 1.10 is newer than
// 1.9, and a missing part counts as 0 (1.2 equals 1.2.0). A version that is empty or has a part that is not
// a plain decimal number ("1.2b", "1..2", " 1.2") cannot be compared.
class VersionCheck {
public:
    enum class Result : int32_t { UpToDate, UpdateRequired, NotAvailable };

    static Result Evaluate(std::string_view appVersion, std::string_view minVersion);

    // -1, 0 or 1 as `a` is older than, equal to or newer than `b`; nothing useful when either is not
    // comparable (see IsComparable).
    static int Compare(std::string_view a, std::string_view b);
    static bool IsComparable(std::string_view version);
};

} // namespace holdem
