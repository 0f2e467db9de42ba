#include "engine/io/json_file.h"

#include "engine/io/log.h"

namespace eng {

JsonRead parse_json_dict(std::string_view text) {
  std::optional<Json> value = parse_json(text);
  if (!value || !value->is_object()) return {ReadStatus::Unreadable, Json::object()};
  return {ReadStatus::Ok, std::move(*value)};
}

bool json_depth_within(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      if (++depth > max_depth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

std::optional<Json> parse_json(std::string_view text, int max_depth) {
  if (!json_depth_within(text, max_depth)) return std::nullopt;
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string dump_json(const Json& value, int indent) {
  return value.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

JsonRead read_json(std::string_view relative) {
  TextRead file = read_text(relative);
  if (!file.ok()) return {file.status, Json::object()};
  JsonRead read = parse_json_dict(file.text);
  if (!read.ok()) log_warn("'" + std::string(relative) + "' is not a JSON dictionary");
  return read;
}

bool write_json(std::string_view relative, const Json& dict, int indent) {
  return write_atomic(relative, dump_json(dict, indent));
}

}  // namespace eng
