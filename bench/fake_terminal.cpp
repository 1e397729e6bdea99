// Stands in for the terminal in compile_run_bench: appends the steady clock's reading at the start of main() (in
// nanoseconds, the clock every process of the machine shares) to the file named by BENCH_TERMINAL_LOG, then ends.
// Its arguments (the script the editor asks it to run) are ignored.
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* log = std::getenv("BENCH_TERMINAL_LOG");
    if (!log)
        return 2;
    FILE* out = std::fopen(log, "a");
    if (!out)
        return 2;
    std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    return std::fclose(out) == 0 ? 0 : 2;
}
