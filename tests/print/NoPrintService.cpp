/*
 * Points CUPS_SERVER at an absent socket through a global environment, which GoogleTest sets up
 * before the first test.
 */
#include "NoPrintService.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace print_test {

const char* AbsentPrintService() { return "/nonexistent/tallyhue-print-tests/cups.sock"; }

namespace {

class NoPrintServiceEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { setenv("CUPS_SERVER", AbsentPrintService(), 1); }
};

// Registered during static initialisation; GoogleTest owns and deletes the object.
const ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new NoPrintServiceEnvironment);

}  // namespace

}  // namespace print_test
