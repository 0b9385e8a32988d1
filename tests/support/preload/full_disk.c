/* A full disk without mounting one: loaded with LD_PRELOAD, write() and writev() into files below
   ORVANE_FULL_DISK_FOLDER fail with ENOSPC once ORVANE_FULL_DISK_BYTES have gone there, as a full file
   system answers. The full-disk tests fall back on it where they cannot mount a small file system. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/uio.h>
#include <unistd.h>

static long long g_written;

/* Whether `count` more bytes to `fd` still fit; false sets errno. */
static int fits(int fd, size_t count) {
    const char* folder = getenv("ORVANE_FULL_DISK_FOLDER");
    if (!folder || !*folder || fd <= 2)
        return 1;
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return 1;
    path[length] = '\0';
    if (strncmp(path, folder, strlen(folder)) != 0)
        return 1;
    const char* bytes = getenv("ORVANE_FULL_DISK_BYTES");
    const long long limit = bytes ? atoll(bytes) : 0;
    if (__atomic_add_fetch(&g_written, (long long)count, __ATOMIC_SEQ_CST) > limit) {
        errno = ENOSPC;
        return 0;
    }
    return 1;
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static ssize_t (*real)(int, const void*, size_t);
    if (!real)
        real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (!fits(fd, count))
        return -1;
    return real(fd, buffer, count);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    static ssize_t (*real)(int, const struct iovec*, int);
    if (!real)
        real = (ssize_t(*)(int, const struct iovec*, int))dlsym(RTLD_NEXT, "writev");
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += parts[i].iov_len;
    if (!fits(fd, total))
        return -1;
    return real(fd, parts, count);
}
