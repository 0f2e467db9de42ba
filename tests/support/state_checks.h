// The process-wide state every test must leave as it found it. Each test binary runs
// its tests in one process, in any order, so a service a test installs and forgets, or
// a table it changes and does not put back, turns into another test's fault. A listener
// in every test binary reads each registered piece of state before and after every test
// and fails the test that changed one, by name.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm::testing {

// A piece of process-wide state as a short text; equal texts, the same state.
using DescribeState = std::function<std::string()>;

// Registers a check: the piece must read after every test as it read before the first.
// `restore` puts it back after a test that changed it, so that the tests after it start
// clean and only the one that changed it fails. Call it from a static initialiser of a
// file linked into the test binary.
bool add_state_check(std::string name, DescribeState describe, std::function<void()> restore);

// Work done once before the first test and before the checks first read the state
// (state made once per process, like the catalogues, made before any test reads it).
bool add_state_setup(std::function<void()> setup);

// Every registered piece of state as it stands.
using StateSnapshot = std::vector<std::pair<std::string, std::string>>;
StateSnapshot snapshot_state();

// One line for each piece that differs between two snapshots: "name: was X, now Y".
std::vector<std::string> changed_state(const StateSnapshot& before, const StateSnapshot& after);

}  // namespace qm::testing
