// The load of bench/startup_time.sh LOAD=n: n threads that spin until the process is killed,
// on the cores the process may run on.
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>
static volatile unsigned long spins;
static void* spin(void* arg) {
    (void)arg;
    for (;;) ++spins;
    return 0;
}
int main(int argc, char** argv) {
    int n = argc > 1 ? atoi(argv[1]) : 1;
    for (int i = 0; i < n; ++i) {
        pthread_t t;
        pthread_create(&t, 0, spin, 0);
    }
    for (;;) pause();
}
