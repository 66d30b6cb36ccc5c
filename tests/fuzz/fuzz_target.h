#pragma once

// A fuzz target: one reader of outside text (a server reply, a shipped file, a stored file, a match
// record) driven by arbitrary bytes. The body must neither crash, hang nor trip a sanitizer, and states
// what must hold whatever the input with fuzz::Check.
//
//     FIVESHOT_FUZZ_TARGET(shop) {
//         engine::JsonResult<ShopData> shop = engine::JsonFields::Read<ShopData>(input);
//         ...
//     }
//
// The same file builds two ways. With FIVESHOT_LIBFUZZER (the developer build of `make fuzz`) it is the
// libFuzzer entry point of its own program. In the ordinary test build it is the test
// FuzzCorpus.<name>, which runs the body over every file of tests/fuzz/corpus/<name>/, so the seed inputs
// and the inputs that once crashed stay green under the suite's sanitizers.
//
// Every input runs in a fresh engine runtime over an empty scratch data and home folder, with the log's
// sinks silenced (see fuzz::Scope).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"

#if defined(FIVESHOT_LIBFUZZER)
#define FIVESHOT_FUZZ_TARGET(name)                                                      \
    static void FuzzTarget_##name(const std::string& input);                            \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        ::fuzz::RunOne(&FuzzTarget_##name, data, size);                                 \
        return 0;                                                                       \
    }                                                                                   \
    static void FuzzTarget_##name(const std::string& input)
#else
#include <gtest/gtest.h>
#define FIVESHOT_FUZZ_TARGET(name)                                              \
    static void FuzzTarget_##name(const std::string& input);                    \
    TEST(FuzzCorpus, name) { ::fuzz::ReplayCorpus(#name, &FuzzTarget_##name); } \
    static void FuzzTarget_##name(const std::string& input)
#endif
