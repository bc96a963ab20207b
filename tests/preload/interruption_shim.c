/* Cuts a process short at one chosen moment of an import, a deletion or an
 * analysis run, so that tests can show what is left at exactly that point.
 * Loaded with LD_PRELOAD into pelmora-invoke; of file calls it acts only on
 * those about paths inside a "manuscripts" folder.
 *
 *   PELMORA_INTERRUPT_AT    copy     after the second file of a copy is written
 *                           publish  right after a copy takes its final name
 *                           remove   after the first entry of a copy is removed
 *                           pause    as the first pause of 3 s or more begins
 *                                    (an analysis run's, after its submission)
 *                           wait     as the first pause of 1 s to under 3 s
 *                                    begins (a run waiting while another's
 *                                    submission is on its way)
 *   PELMORA_INTERRUPT_WITH  KILL (default) or STOP; a stopped process goes on
 *                           where it stopped when it is continued.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int is_in_manuscripts(const char* path) { return path != NULL && strstr(path, "/manuscripts/") != NULL; }

static int descriptor_is_in_manuscripts(int fd) {
    char link[64];
    char target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0) return 0;
    target[length] = '\0';
    return is_in_manuscripts(target);
}

/* Each moment is met once: a stopped process that is continued runs on. */
static void interrupt_at(const char* moment) {
    static int done = 0;
    const char* chosen = getenv("PELMORA_INTERRUPT_AT");
    if (done || chosen == NULL || strcmp(chosen, moment) != 0) return;
    done = 1;
    const char* with = getenv("PELMORA_INTERRUPT_WITH");
    kill(getpid(), with != NULL && strcmp(with, "STOP") == 0 ? SIGSTOP : SIGKILL);
}

int rename(const char* from, const char* to) {
    static int (*real_rename)(const char*, const char*) = NULL;
    if (real_rename == NULL) real_rename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    int result = real_rename(from, to);
    if (result == 0 && is_in_manuscripts(to)) interrupt_at("publish");
    return result;
}

/* The copy gives every file it writes its permissions last. */
int fchmod(int fd, mode_t mode) {
    static int (*real_fchmod)(int, mode_t) = NULL;
    static int files_written = 0;
    if (real_fchmod == NULL) real_fchmod = (int (*)(int, mode_t))dlsym(RTLD_NEXT, "fchmod");
    int result = real_fchmod(fd, mode);
    if (result == 0 && descriptor_is_in_manuscripts(fd) && ++files_written == 2) interrupt_at("copy");
    return result;
}

int unlinkat(int folder_fd, const char* name, int flags) {
    static int (*real_unlinkat)(int, const char*, int) = NULL;
    if (real_unlinkat == NULL) real_unlinkat = (int (*)(int, const char*, int))dlsym(RTLD_NEXT, "unlinkat");
    int result = real_unlinkat(folder_fd, name, flags);
    if (result == 0 && (is_in_manuscripts(name) || descriptor_is_in_manuscripts(folder_fd))) interrupt_at("remove");
    return result;
}

/* The analysis run's pauses are its only sleeps of seconds: its polls' of 3 s
 * and more, its looks at another run's reservation of 1 s. */
static void check_pause(const struct timespec* duration) {
    if (duration == NULL) return;
    if (duration->tv_sec >= 3) interrupt_at("pause");
    else if (duration->tv_sec >= 1) interrupt_at("wait");
}

int nanosleep(const struct timespec* duration, struct timespec* remaining) {
    static int (*real_nanosleep)(const struct timespec*, struct timespec*) = NULL;
    if (real_nanosleep == NULL) {
        real_nanosleep = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    }
    check_pause(duration);
    return real_nanosleep(duration, remaining);
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* duration, struct timespec* remaining) {
    static int (*real_clock_nanosleep)(clockid_t, int, const struct timespec*, struct timespec*) = NULL;
    if (real_clock_nanosleep == NULL) {
        real_clock_nanosleep =
            (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "clock_nanosleep");
    }
    if (!(flags & TIMER_ABSTIME)) check_pause(duration);
    return real_clock_nanosleep(clock, flags, duration, remaining);
}
