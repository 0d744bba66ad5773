// The idle peer of bench/idle_time.sh and bench/startup_time.sh: a tick thread wakes a worker
// every 10 ms.
#include <pthread.h>
#include <time.h>
static pthread_mutex_t m = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t c = PTHREAD_COND_INITIALIZER;
// Both counters are guarded by m. A difference between them means a tick is pending, so a signal
// sent before the worker waits is not lost.
static unsigned long ticks, seen;
static void* worker(void* arg) {
    (void)arg;
    pthread_mutex_lock(&m);
    for (;;) {
        while (seen == ticks) pthread_cond_wait(&c, &m);
        seen = ticks;
    }
    return 0;
}
int main(void) {
    pthread_t t;
    pthread_create(&t, 0, worker, 0);
    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        next.tv_nsec += 10000000L;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        // Sleeping until an absolute deadline keeps the 10 ms period from drifting by the time
        // each round takes.
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, 0);
        pthread_mutex_lock(&m);
        ++ticks;
        pthread_cond_signal(&c);
        pthread_mutex_unlock(&m);
    }
}
