// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// Start-up benchmark: runs the program and the baseline by turns in a real
// X window and reports, per run and as medians, the time from exec to the
// first painted frame, the memory once the welcome is over, and CPU time.
//
//   startup [--pairs N] [--names A,B] [NAME=VALUE...] PROGRAM [NAME=VALUE...] BASELINE
//
// NAME=VALUE before a program is set in its environment alone, as env(1)
// does: the same program under two font set-ups is compared that way.
//
// The first frame is the first damage the X server reports on a mapped
// window of the started process, so neither program needs to cooperate.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run
{
    double firstFrameMs = -1;
    double rssKiB = 0;
    double privateDirtyKiB = 0;
    double cpuFirst5sMs = 0;
    double cpuIdleMs = 0; // from 5 s to 8 s, with nobody touching it
    double idleWakeups = 0; // times a thread was scheduled in that while
};

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double statusField(pid_t pid, const char *file, const char *field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::atof(line.c_str() + key.size());
    }
    return 0;
}

// Calls f with the /proc path of each of the process's threads.
template <typename F>
void forEachThread(pid_t pid, F f)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] != '.')
                f(std::string("task/") + entry->d_name);
        }
        closedir(dir);
    }
}

// Time on a CPU of all the process's threads, in milliseconds.
double cpuMs(pid_t pid)
{
    double ns = 0;
    forEachThread(pid, [&](const std::string &task) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/" + task + "/schedstat");
        double onCpu = 0;
        if (in >> onCpu)
            ns += onCpu;
    });
    return ns / 1e6;
}

// How often the process's threads have been switched to so far.
double switches(pid_t pid)
{
    double n = 0;
    forEachThread(pid, [&](const std::string &task) {
        const std::string status = task + "/status";
        n += statusField(pid, status.c_str(), "voluntary_ctxt_switches")
            + statusField(pid, status.c_str(), "nonvoluntary_ctxt_switches");
    });
    return n;
}

void sleepUntil(Clock::time_point t)
{
    const auto left = t - Clock::now();
    if (left > Clock::duration::zero())
        usleep(useconds_t(std::chrono::duration_cast<std::chrono::microseconds>(left).count()));
}

struct Program
{
    const char *path = nullptr;
    std::vector<std::string> environment; // NAME=VALUE
};

Run runOnce(xcb_connection_t *c, const Program &program)
{
    Run run;
    std::set<xcb_window_t> watched;
    xcb_flush(c);

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string &assignment : program.environment)
            putenv(const_cast<char *>(assignment.c_str()));
        execl(program.path, program.path, static_cast<char *>(nullptr));
        std::perror(program.path);
        _exit(127);
    }

    const int fd = xcb_get_file_descriptor(c);
    while (run.firstFrameMs < 0 && msSince(t0) < 10000) {
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 20);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watch every new top-level window; only a mapped one is drawn.
            auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            const xcb_damage_damage_t damage = xcb_generate_id(c);
            xcb_damage_create(c, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            watched.insert(created->window);
            xcb_flush(c);
        } else if (type == xcb_get_extension_data(c, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY) {
            auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            if (watched.count(damaged->drawable))
                run.firstFrameMs = msSince(t0);
        }
        std::free(event);
    }

    sleepUntil(t0 + std::chrono::milliseconds(4500)); // the welcome is over
    run.rssKiB = statusField(pid, "status", "VmRSS");
    run.privateDirtyKiB = statusField(pid, "smaps_rollup", "Private_Dirty");
    sleepUntil(t0 + std::chrono::seconds(5));
    run.cpuFirst5sMs = cpuMs(pid);
    const double switchesAt5s = switches(pid);
    sleepUntil(t0 + std::chrono::seconds(8));
    run.cpuIdleMs = cpuMs(pid) - run.cpuFirst5sMs;
    run.idleWakeups = switches(pid) - switchesAt5s;

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // Drop what the closed windows left behind.
    while (xcb_generic_event_t *event = xcb_poll_for_event(c))
        std::free(event);
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int pairs = 5;
    std::string names[2] = {"program", "baseline"};
    std::vector<Program> programs;
    Program next;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pairs") == 0 && i + 1 < argc) {
            pairs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--names") == 0 && i + 1 < argc) {
            const std::string both = argv[++i];
            const auto comma = both.find(',');
            names[0] = both.substr(0, comma);
            names[1] = comma == std::string::npos ? names[1] : both.substr(comma + 1);
        } else if (std::strchr(argv[i], '=') && argv[i][0] != '/' && argv[i][0] != '.') {
            next.environment.push_back(argv[i]);
        } else {
            next.path = argv[i];
            programs.push_back(next);
            next = Program();
        }
    }
    if (programs.size() != 2) {
        std::fprintf(stderr, "usage: %s [--pairs N] [--names A,B] [NAME=VALUE...] PROGRAM "
                     "[NAME=VALUE...] BASELINE\n", argv[0]);
        return 2;
    }

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);

    std::vector<Run> runs[2];
    std::printf("%-6s %-9s %12s %10s %14s %12s %10s %8s\n", "pair", "which", "first frame", "RSS",
                "private dirty", "CPU 0-5 s", "CPU idle", "wakeups");
    for (int p = 1; p <= pairs; ++p) {
        for (int which = 0; which < 2; ++which) {
            const Run r = runOnce(c, programs[which]);
            runs[which].push_back(r);
            std::printf("%-6d %-9s %9.1f ms %7.0f KiB %10.0f KiB %9.1f ms %7.1f ms %8.0f\n", p,
                        names[which].c_str(), r.firstFrameMs, r.rssKiB, r.privateDirtyKiB,
                        r.cpuFirst5sMs, r.cpuIdleMs, r.idleWakeups);
            std::fflush(stdout);
        }
    }

    const auto med = [&](int which, double Run::*field) {
        std::vector<double> v;
        for (const Run &r : runs[which])
            v.push_back(r.*field);
        return median(v);
    };
    struct Row { const char *name; double Run::*field; const char *unit; };
    const Row rows[] = {
        {"first frame", &Run::firstFrameMs, "ms"},
        {"resident memory", &Run::rssKiB, "KiB"},
        {"private dirty", &Run::privateDirtyKiB, "KiB"},
        {"CPU time, first 5 s", &Run::cpuFirst5sMs, "ms"},
        {"CPU time, idle 5-8 s", &Run::cpuIdleMs, "ms"},
        {"wakeups, idle 5-8 s", &Run::idleWakeups, ""},
    };
    const auto best = [&](int which, double Run::*field) {
        double v = runs[which].front().*field;
        for (const Run &r : runs[which])
            v = std::min(v, r.*field);
        return v;
    };
    const auto ratio = [](double a, double b) {
        return b > 0 ? std::to_string(a / b).substr(0, 5) + "x" : std::string("-");
    };
    const std::string median0 = "median: " + names[0], best0 = "best: " + names[0];
    std::printf("\n%-22s %12s %12s %8s   %12s %12s %8s\n", "", median0.c_str(), names[1].c_str(),
                "ratio", best0.c_str(), names[1].c_str(), "ratio");
    for (const Row &row : rows) {
        const double a = med(0, row.field), b = med(1, row.field);
        const double c = best(0, row.field), d = best(1, row.field);
        std::printf("%-22s %8.1f %-3s %8.1f %-3s %8s   %8.1f %-3s %8.1f %-3s %8s\n", row.name, a,
                    row.unit, b, row.unit, ratio(a, b).c_str(), c, row.unit, d, row.unit,
                    ratio(c, d).c_str());
    }
    xcb_disconnect(c);
    return 0;
}
