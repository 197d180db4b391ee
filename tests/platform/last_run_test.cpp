// Where the window keeps its last run and the coach looks for it: one place
// for both, from XDG_STATE_HOME when it is an absolute path, else from HOME.
#include "platform/recording/last_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or, with nullopt, removes) a variable for one test and puts it back.
class Variable {
 public:
  Variable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~Variable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LastRunTest, StateFolderThenHomeThenNowhere) {
  struct Case {
    std::optional<std::string> state, home;
    const char* want;
  };
  const Case cases[] = {
      {"/s", "/h", "/s/codeferret/last-run"},
      {std::nullopt, "/h", "/h/.local/state/codeferret/last-run"},
      {"relative", "/h", "/h/.local/state/codeferret/last-run"},  // not absolute: ignored
      {"", "/h", "/h/.local/state/codeferret/last-run"},
      {std::nullopt, "relative", ""},
      {std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    Variable state("XDG_STATE_HOME", c.state);
    Variable home("HOME", c.home);
    EXPECT_EQ(rec::LastRunPath(), c.want) << c.state.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
}

}  // namespace
