// Times a program from exec to its first picture: starts it with
// BOLVANE_FIRST_PICTURE set, waits for the line "first picture T s, peak P kB"
// it prints on stderr (T on the monotonic clock), then ends it with SIGTERM and
// prints "milliseconds peak-kB". Built and run by tools/measure_startup.sh.
//
//   first_picture PROGRAM [ARGUMENTS...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_picture PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 1;
    setenv("BOLVANE_FIRST_PICTURE", "1", 1);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    close(pipeEnds[1]);
    alarm(20);  // a program that never shows a picture ends the measurement
    FILE* in = fdopen(pipeEnds[0], "r");
    char line[512];
    int status = 1;
    while (in && std::fgets(line, sizeof line, in)) {
        long long seconds = 0;
        long nanoseconds = 0, peakKb = 0;
        if (std::sscanf(line, "first picture %lld.%ld s, peak %ld kB", &seconds, &nanoseconds, &peakKb) == 3) {
            const double ms = (static_cast<double>(seconds - start.tv_sec) * 1e9 + (nanoseconds - start.tv_nsec)) / 1e6;
            std::printf("%.1f %ld\n", ms, peakKb);
            status = 0;
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return status;
}
