#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of text fields sent as an application/x-www-form-urlencoded body.
// Fields keep the order in which they were added; the same name may appear twice.
class WebForm {
public:
    using Field = std::pair<std::string, std::string>;

    static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";
    // The form type's name, for log lines that name the payload's type but none of its values.
    static constexpr std::string_view kTypeName = "WebForm";

    WebForm& AddField(std::string name, std::string value);
    WebForm& AddField(std::string name, const char* value);
    // Sent as decimal text, independent of the locale.
    WebForm& AddField(std::string name, int value);

    const std::vector<Field>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }

    // "name=value&name2=value2", names and values percent-encoded.
    std::string Encode() const;

private:
    std::vector<Field> fields_;
};

}  // namespace engine
