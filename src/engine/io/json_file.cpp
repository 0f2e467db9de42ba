#include "engine/io/json_file.h"

#include "engine/io/log.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Builds the parsed value as the library's own parser does, but in time linear in the
// text: the ordered object looks a key up by walking its members, so a dictionary of n
// keys took n * n steps to read (a deck of 10,000 cards took seconds). Here a large
// object's keys are also held in a hash index while it is read. A repeated key keeps its
// first place and takes the last value, as with the library's parser.
class LinearBuilder {
 public:
  explicit LinearBuilder(Json& root) : root_(root) {}

  bool null() { return put(Json(nullptr)); }
  bool boolean(bool v) { return put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(Json(v)); }
  bool string(Json::string_t& v) { return put(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool key(Json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  using Members = Json::object_t::Container;
  // Below this many keys a walk is as quick as a lookup.
  static constexpr std::size_t INDEXED_FROM = 16;

  struct Open {
    Json* value;
    std::unordered_map<std::string, std::size_t> index;  // filled from INDEXED_FROM keys on
  };

  // Where the next value goes; a container stays open until its end.
  Json* place(Json&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Open& top = open_.back();
    if (top.value->is_array()) {
      Json::array_t& items = top.value->get_ref<Json::array_t&>();
      items.push_back(std::move(v));
      return &items.back();
    }
    Members& members = top.value->get_ref<Json::object_t&>();
    if (members.size() < INDEXED_FROM) {
      for (auto& [name, value] : members) {
        if (name == key_) {
          value = std::move(v);
          return &value;
        }
      }
    } else {
      if (top.index.empty()) {
        for (std::size_t i = 0; i < members.size(); ++i) top.index.emplace(members[i].first, i);
      }
      const auto [it, fresh] = top.index.emplace(key_, members.size());
      if (!fresh) {
        members[it->second].second = std::move(v);
        return &members[it->second].second;
      }
    }
    members.emplace_back(std::move(key_), std::move(v));
    return &members.back().second;
  }
  bool put(Json&& v) {
    place(std::move(v));
    return true;
  }
  bool open(Json&& container) {
    // The parent gets nothing new while this one is open, so the pointer holds.
    open_.push_back({place(std::move(container)), {}});
    return true;
  }

  Json& root_;
  std::string key_;
  std::vector<Open> open_;
};

}  // namespace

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
  Json value;
  LinearBuilder builder(value);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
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
