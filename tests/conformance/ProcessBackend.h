// The one real backend of a driver's test process: made at its first use, it lives from before the
// first test to after the last (a toolkit's application object must outlive every window), and
// goes once the last test is done.
#pragma once

#include <gtest/gtest.h>

#include <memory>

namespace conformance {

template <class Backend>
class ProcessBackend final : public ::testing::Environment {
 public:
  static std::unique_ptr<Backend>& Slot() {
    static std::unique_ptr<Backend> backend;
    return backend;
  }
  void TearDown() override { Slot().reset(); }
};

}  // namespace conformance
