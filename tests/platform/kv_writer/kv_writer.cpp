// Saves an ever larger "Counter" as fast as it can and prints each value once its flush has
// returned, so a test can kill it at any moment and check that nothing it reported was lost.
// "Mirror" is changed with it to -Counter in the same save, so a file mixing two saves shows.

#include "platform/KeyValueStore.h"

#include <cinttypes>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv_writer <data folder>\n");
        return 2;
    }
    auto opened = rg::platform::KeyValueStore::Open(argv[1]);
    if (!opened.store) {
        std::fprintf(stderr, "kv_writer: %s\n", opened.error.c_str());
        return 1;
    }
    rg::platform::KeyValueStore& store = *opened.store;
    for (std::int64_t counter = store.GetInt64("Counter", 0) + 1;; ++counter) {
        store.SetInt64("Counter", counter);
        store.SetInt64("Mirror", -counter);
        if (!store.Flush()) {
            std::fprintf(stderr, "kv_writer: flush of %" PRId64 " failed\n", counter);
            return 1;
        }
        std::printf("%" PRId64 "\n", counter);
        std::fflush(stdout);
    }
}
