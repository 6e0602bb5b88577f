// One save-store write and one read against a real file, as the game does them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/sqlite_pref_store.h"

namespace {

class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vb-store-bench-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X's in place, so the pattern must be a
        // writable string.
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store_ = std::move(vb::SqlitePrefStore::open(dir_ / "prefs.db").store);
    }
    ~ScratchStore() {
        // Closes the store before its folder is deleted. The error code overload keeps a failed
        // removal from throwing out of the destructor.
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    vb::SqlitePrefStore* get() { return store_.get(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<vb::SqlitePrefStore> store_;
};

void BM_StoreWrite(benchmark::State& state) {
    ScratchStore scratch;
    auto* store = scratch.get();
    if (!store) return state.SkipWithError("could not open a store in the temp folder");
    std::int32_t dollars = 100;
    // Each pass stores a new value, from 101 upwards, so no write repeats the one before it.
    for (auto _ : state) store->set_int("Dollar", ++dollars);
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
    ScratchStore scratch;
    auto* store = scratch.get();
    if (!store) return state.SkipWithError("could not open a store in the temp folder");
    // Written once before timing, so that the loop reads a key that exists. DoNotOptimize keeps
    // the compiler from discarding the unused result.
    store->set_int("Dollar", 100);
    for (auto _ : state) benchmark::DoNotOptimize(store->get_int("Dollar"));
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
