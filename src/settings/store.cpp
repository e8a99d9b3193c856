/*
 * Bounded JSON parsing and the file helpers the settings layer shares. parse_json_bounded rejects
 * oversized text, then walks it with NestingCheck, a SAX pass that builds no values, and only then
 * builds the document; parse_settings adds the object check. format_settings gives the exact file
 * text, and read_file and write_file_atomic go through the system file system.
 */
#include "settings/store.h"

#include <cstdlib>

#include "base/text.h"
#include "settings/data_file.h"

namespace qm {

namespace {

// Walks a JSON text without building anything, and stops at the first list or map nested deeper
// than the limit: the document that is then built is bounded, and so is every later pass over it
// (copies and the writer recurse once per level).
class NestingCheck final : public nlohmann::json_sax<json> {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    // A syntax error ends the walk with false, so malformed text fails here before anything is
    // built.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // Each opened list or map adds one level; returning false at level MAX_NESTING + 1 stops the
    // walk, and sax_parse then reports failure.
    bool enter() { return ++depth_ <= MAX_NESTING; }
    bool leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

}  // namespace

std::optional<json> parse_json_bounded(std::string_view text) {
    if (text.size() > MAX_FILE_BYTES) return std::nullopt;
    NestingCheck check;
    if (!json::sax_parse(text.begin(), text.end(), &check, json::input_format_t::json,
                         /*strict=*/true))
        return std::nullopt;
    // The second pass builds the value without exceptions; is_discarded catches any parse failure
    // still left.
    json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::optional<json> parse_settings(std::string_view text) {
    auto j = parse_json_bounded(text);
    if (!j || !j->is_object()) return std::nullopt;
    return j;
}

std::string format_settings(const json& settings) {
    if (settings.is_object() && settings.empty()) return "{}";
    return settings.dump(2, ' ', /*ensure_ascii=*/true, json::error_handler_t::replace);
}

bool write_file_atomic(const std::filesystem::path& target, std::string_view bytes) {
    return write_durably(system_file_system(), target, bytes);
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
    // Any exception from the file system reads as no file.
    try {
        FileRead r = system_file_system().read(path, MAX_FILE_BYTES);
        // A missing, too large, non-regular or failed read all give nothing.
        if (r.status != FileRead::Status::Read) return std::nullopt;
        return std::move(r.bytes);
    } catch (...) {
        return std::nullopt;
    }
}

// A word in neither list, such as "2" or "maybe", gives nothing rather than false.
std::optional<bool> parse_bool_word(std::string_view value) {
    const std::string v = trim_lower(value);
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    return std::nullopt;
}

std::optional<bool> env_bool(const char* name) {
    const char* raw = std::getenv(name);
    if (!raw) return std::nullopt;
    return parse_bool_word(raw);
}

}  // namespace qm
