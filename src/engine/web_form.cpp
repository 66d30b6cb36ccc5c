#include "engine/web_form.h"

#include "engine/url.h"

namespace engine {

WebForm& WebForm::AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebForm& WebForm::AddField(std::string name, const char* value) {
    return AddField(std::move(name), std::string(value != nullptr ? value : ""));
}

WebForm& WebForm::AddField(std::string name, int value) { return AddField(std::move(name), std::to_string(value)); }

std::string WebForm::Encode() const {
    std::string body;
    for (const Field& field : fields_) {
        if (!body.empty()) body.push_back('&');
        body += PercentEncode(field.first);
        body.push_back('=');
        body += PercentEncode(field.second);
    }
    return body;
}

}  // namespace engine
