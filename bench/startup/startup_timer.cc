/*
 * startup_timer.cc --
 *
 *	Times the start-up of programs on a pseudo-terminal, for
 *	startup.tcl:
 *
 *	    ux_startup_timer RUNS SCRIPT PROGRAM ?PROGRAM ...?
 *
 *	starts each PROGRAM with SCRIPT as its argument on a fresh pty, RUNS
 *	times, the programs taking turns, reads all it writes until it has
 *	gone and prints one line per program: the median seconds from the
 *	fork to the end of the child, and the median of the processor
 *	seconds (user and system) it used.
 */

#include <pty.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

struct Sample {
    double wall;		/* Seconds from fork to the end. */
    double cpu;			/* User and system seconds of the child. */
};

double
Now()
{
    struct timespec ts;

    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

/* One run of the program on a new pty; wall -1 when it could not start. */
Sample
RunOnce(const char *program, const char *script)
{
    struct winsize size = {24, 80, 0, 0};
    Sample sample = {-1, 0};
    double start = Now();
    int master;
    pid_t pid = forkpty(&master, NULL, NULL, &size);

    if (pid < 0) {
	return sample;
    }
    if (pid == 0) {
	execl(program, program, script, (char *) NULL);
	_exit(127);
    }

    /* The terminal's reader: take everything until the child has gone. */
    char buffer[4096];
    while (read(master, buffer, sizeof(buffer)) > 0) {
    }

    int status;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    sample.wall = Now() - start;
    sample.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6
	    + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    close(master);
    return sample;
}

double
Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int
main(int argc, char **argv)
{
    if (argc < 4 || atoi(argv[1]) < 1) {
	fprintf(stderr,
		"usage: ux_startup_timer RUNS SCRIPT PROGRAM ?PROGRAM ...?\n");
	return 2;
    }
    int runs = atoi(argv[1]);
    const char *script = argv[2];
    int count = argc - 3;
    std::vector<std::vector<double>> walls(count), cpus(count);

    for (int p = 0; p < count; p++) {
	RunOnce(argv[3 + p], script);	/* The first run fills the caches. */
    }
    for (int i = 0; i < runs; i++) {
	for (int p = 0; p < count; p++) {
	    Sample sample = RunOnce(argv[3 + p], script);

	    if (sample.wall < 0) {
		fprintf(stderr, "ux_startup_timer: cannot start %s\n",
			argv[3 + p]);
		return 1;
	    }
	    walls[p].push_back(sample.wall);
	    cpus[p].push_back(sample.cpu);
	}
    }
    for (int p = 0; p < count; p++) {
	printf("%.6f %.6f\n", Median(walls[p]), Median(cpus[p]));
    }
    return 0;
}
