/*
 * Turns a good reply into a damaged one and serves it on demand. Damage::Make either ignores the
 * good text and returns a fixed bad reply, sends it cut, delayed or with another status, or
 * rewrites its values: JSON is parsed and rebuilt, other text is edited as words. DamagedRoute
 * installs a handler that looks up the current damage on each request, so a test can switch kinds
 * without routing again. AllDamage supplies the table, whose entries last until the program ends
 * and can therefore be passed to DamagedRoute::Set by address.
 */
#include "support/damaged_replies.h"

#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>

namespace testing_support {

namespace {

using json = nlohmann::json;
using Reply = FakeServer::Reply;

// Used for the opening and again for the closing brackets, so the body is valid JSON of 200,000
// bytes.
constexpr std::size_t kDepth = 100'000;
constexpr std::size_t kHugeArrayBytes = 6u * 1024u * 1024u;

const char* const kErrorPage =
    "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
    "<body><h1>Bad Gateway</h1><p>The proxy server received an invalid response.</p></body></html>";

// Checks without throwing, and so guards the json::parse calls below, which would throw on plain
// words.
bool IsJson(const std::string& text) { return json::accept(text); }

// Every value below the root rewritten by `leaf` (containers keep their shape unless
// `container` replaces them).
json Rewrite(const json& value, const std::function<json(const json&)>& leaf,
             const std::function<json(const json&)>& container, bool root = true) {
    if (value.is_object() || value.is_array()) {
        // A nested container is replaced whole, without going into it, while the root keeps its
        // shape: with a `container` that returns 7, {"a":[1,2]} becomes {"a":7}.
        if (!root && container) return container(value);
        json out = value.is_object() ? json::object() : json::array();
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Only an object's iterator has a key; asking for one on an array would throw.
            if (value.is_object()) out[it.key()] = Rewrite(*it, leaf, container, false);
            else out.push_back(Rewrite(*it, leaf, container, false));
        }
        return out;
    }
    return leaf(value);
}

// A reply of plain words: each ";" field rewritten by `field`.
std::string RewriteFields(const std::string& text, const std::function<std::string(const std::string&)>& field) {
    // Empty fields are passed on too, and the separators stay, so the number of fields does not
    // change: "12;;40" calls `field` three times.
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        out += field(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        out += ';';
        start = end + 1;
    }
}

// Every run of digits (with its sign) of a text replaced by `number`.
std::string ReplaceNumbers(const std::string& text, const std::string& number) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // A minus sign belongs to the number only when a digit follows, so a lone dash is copied
        // as it is.
        const bool sign = text[i] == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (sign || std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Digits and dots are skipped as one run, so "3.5" is replaced once: with -1,
            // "12;3.5;-4" becomes "-1;-1;-1".
            i += sign ? 1 : 0;
            while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
            out += number;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// In JSON the type decides, so digits inside a string stay: with -1, {"a":"x9","b":9} becomes
// {"a":"x9","b":-1}. In plain words, any digits are replaced, even those within a word.
std::string Numbers(const std::string& good, long long number) {
    if (!IsJson(good)) return ReplaceNumbers(good, std::to_string(number));
    return Rewrite(
               json::parse(good), [number](const json& v) { return v.is_number() ? json(number) : v; }, {})
        .dump();
}

}  // namespace

bool Damage::Unusable(const std::string& good) const {
    switch (kind) {
    case Kind::Truncated: return IsJson(good);
    case Kind::Empty:
    case Kind::Html:
    case Kind::ServerError:
    case Kind::Reset:
    case Kind::DeepNesting:
    case Kind::HugeArray:
    case Kind::NeverEnds: return true;
    // The other kinds leave a well-formed reply, and whether it can be used depends on what the
    // script's reader accepts.
    default: return false;
    }
}

// Builds a new reply from `good` and the kind alone and changes no state, so the server's thread
// can call it while the test goes on.
FakeServer::Reply Damage::Make(const std::string& good) const {
    switch (kind) {
    case Kind::Truncated: return Reply::Ok(good.substr(0, good.size() / 2));
    case Kind::Empty: return Reply::Ok("");
    case Kind::Html: {
        Reply reply = Reply::Ok(kErrorPage);
        reply.contentType = "text/html; charset=utf-8";
        return reply;
    }
    // The body is intact, so only the status tells that the request failed.
    case Kind::ServerError: return Reply::Status(500, good);
    case Kind::Reset: return Reply::Dropped();
    case Kind::DeepNesting: return Reply::Ok(std::string(kDepth, '[') + std::string(kDepth, ']'));
    case Kind::WrongTypes:
        if (!IsJson(good)) return Reply::Ok(RewriteFields(good, [](const std::string&) { return "[[]]"; }));
        // For example {"n":5,"t":"x","l":[1]} becomes {"n":"many","t":[1,2],"l":7}; a null becomes
        // an empty object.
        return Reply::Ok(Rewrite(
                             json::parse(good),
                             [](const json& v) -> json {
                                 if (v.is_number()) return "many";
                                 if (v.is_string()) return json::array({1, 2});
                                 if (v.is_boolean()) return "maybe";
                                 return json::object();
                             },
                             [](const json&) -> json { return 7; })
                             .dump());
    case Kind::AllNull:
        if (!IsJson(good)) return Reply::Ok(RewriteFields(good, [](const std::string&) { return "null"; }));
        // Without a `container`, nested shapes survive: {"a":[1,2]} becomes {"a":[null,null]}.
        return Reply::Ok(Rewrite(
                             json::parse(good), [](const json&) { return json(); }, {})
                             .dump());
    case Kind::HugeArray: {
        std::string body = "[";
        body.reserve(kHugeArrayBytes + 2);
        while (body.size() < kHugeArrayBytes) body += "0,";
        // The loop ends on a comma, and overwriting it with the bracket keeps the array valid
        // JSON.
        body.back() = ']';
        return Reply::Ok(body);
    }
    case Kind::MinusOne: return Reply::Ok(Numbers(good, -1));
    case Kind::IntMax: return Reply::Ok(Numbers(good, 2147483647));
    case Kind::MarkupNames:
        // Plain words get the markup once, in front; in JSON it goes on both sides of each string
        // value, and the keys stay as they are so that fields are still found.
        if (!IsJson(good)) return Reply::Ok(std::string(kMarkup) + good);
        return Reply::Ok(Rewrite(
                             json::parse(good),
                             [](const json& v) {
                                 return v.is_string() ? json(kMarkup + v.get<std::string>() + kMarkup) : v;
                             },
                             {})
                             .dump());
    // The body is good but comes after 20 s, far beyond the 1.5 s time-out of the table tests.
    case Kind::NeverEnds: return Reply::Ok(good).Delayed(kNeverEndsSeconds);
    }
    return Reply::Ok(good);
}

DamagedRoute::DamagedRoute(FakeServer& server, const std::string& script, std::string good)
    : good_(std::make_shared<const std::string>(std::move(good))) {
    // The handler holds its own shared pointers to the good text and the current damage, not
    // `this`, so it stays valid even if the DamagedRoute goes first.
    server.Route(script, [current = current_, good = good_](const FakeServer::Request&) {
        // Loaded once per request, so a Set in the meantime cannot mix two kinds in one reply.
        // Only the address is stored: the Damage must outlive its use.
        const Damage* damage = current->load();
        return damage != nullptr ? damage->Make(*good) : FakeServer::Reply::Ok(*good);
    });
}

const std::vector<Damage>& AllDamage() {
    using K = Damage::Kind;
    // Built on the first call and not changed afterwards, so pointers to its entries stay valid.
    static const std::vector<Damage> kinds = {
        {K::Truncated, "truncated"},        {K::Empty, "empty 200"},
        {K::Html, "HTML 200"},              {K::ServerError, "500 with a good body"},
        {K::Reset, "reset"},                {K::DeepNesting, "100,000 deep"},
        {K::WrongTypes, "wrong types"},     {K::AllNull, "all null"},
        {K::HugeArray, "6 MB array"},       {K::MinusOne, "numbers -1"},
        {K::IntMax, "numbers 2^31-1"},      {K::MarkupNames, "names full of markup"},
        {K::NeverEnds, "reply never ends"},
    };
    return kinds;
}

}  // namespace testing_support
