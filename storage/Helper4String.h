#pragma once
// Helper4String: string helpers shared by the stored text formats and by label creation. Stateless.

#include <string>
#include <vector>

namespace storage {

class Helper4String final {
public:
    Helper4String() = delete;

    /// The pieces of `text` between occurrences of `delimiter`, in order, empty pieces included; an
    /// empty text gives no piece and a text without the delimiter gives itself. An empty delimiter
    /// finds no occurrence.
    static std::vector<std::string> splitString(const std::string& text, const std::string& delimiter);

    /// A copy of `text` in capitals when `mode` is 1, in small letters for any other mode; only ASCII
    /// letters change.
    static std::string upcaseOrLowcaseString(const std::string& text, int mode);
};

} // namespace storage
