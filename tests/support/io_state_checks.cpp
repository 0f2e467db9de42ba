// The engine's process-wide state below the interface: the language, the data folder
// and the console's log hook.
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "support/state_checks.h"

namespace qm::testing {
namespace {

const bool registered[] = {
    add_state_check("locale", [] { return eng::locale(); }, [] { eng::set_locale("en"); }),
    add_state_check("data folder", [] { return eng::data_dir().string(); },
                    [] { eng::set_data_dir_override({}); }),
    add_state_check(
        "log hook",
        [] {
          // Read by taking the hook out and putting it straight back.
          eng::LogHook hook = eng::set_log_hook({});
          const bool installed = static_cast<bool>(hook);
          eng::set_log_hook(std::move(hook));
          return installed ? std::string("a capture") : std::string("the console");
        },
        [] { eng::set_log_hook({}); }),
};

}  // namespace
}  // namespace qm::testing
