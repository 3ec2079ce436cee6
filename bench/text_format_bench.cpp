// A typical log message formatted by the formatter and by snprintf, into a
// stack buffer (the log call sites) and into a string.
#include "brn/txt/out/Print.h"
#include "brn/txt/out/PrintNa.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

char const* const SOURCE = "SampleBank";
char const* const FILE_NAME = "/home/user/.local/share/Plexivo/samples/pad_warm.wav";

}  // namespace

// Strings and integers only: the common case.
static void print_na_log_message(benchmark::State& state)
{
	char buf[512];
	int n = 0;
	for (auto _ : state)
	{
		brn::txt::out::PrintNa p(buf, sizeof(buf) - 1);
		p.print("%1%: cannot open \"%2%\" (error %3%, slot %4%)").arg(SOURCE).arg(FILE_NAME).arg(-997).arg(++n & 31).arg(0).arg(0).arg(0).arg(0);
		benchmark::DoNotOptimize(buf);
	}
}
BENCHMARK(print_na_log_message);

static void snprintf_log_message(benchmark::State& state)
{
	char buf[512];
	int n = 0;
	for (auto _ : state)
	{
		std::snprintf(buf, sizeof(buf), "%s: cannot open \"%s\" (error %d, slot %d)", SOURCE, FILE_NAME, -997, ++n & 31);
		benchmark::DoNotOptimize(buf);
	}
}
BENCHMARK(snprintf_log_message);

static void print_log_message(benchmark::State& state)
{
	brn::txt::out::Print p;
	int n = 0;
	for (auto _ : state)
	{
		p.print("%1%: cannot open \"%2%\" (error %3%, slot %4%)").arg(SOURCE).arg(FILE_NAME).arg(-997).arg(++n & 31).arg(0).arg(0).arg(0).arg(0);
		benchmark::DoNotOptimize(static_cast<std::string const&>(p).data());
	}
}
BENCHMARK(print_log_message);

// With a floating-point value: exact shortest digits against the C library.
static void print_na_float_message(benchmark::State& state)
{
	char buf[512];
	double t = 0.125;
	for (auto _ : state)
	{
		t += 0.001;
		brn::txt::out::PrintNa p(buf, sizeof(buf) - 1);
		p.print("%1%: loaded %2% samples in %3fp3% s").arg(SOURCE).arg(48000).arg(t).arg(0).arg(0).arg(0).arg(0).arg(0);
		benchmark::DoNotOptimize(buf);
	}
}
BENCHMARK(print_na_float_message);

static void snprintf_float_message(benchmark::State& state)
{
	char buf[512];
	double t = 0.125;
	for (auto _ : state)
	{
		t += 0.001;
		std::snprintf(buf, sizeof(buf), "%s: loaded %d samples in %.3f s", SOURCE, 48000, t);
		benchmark::DoNotOptimize(buf);
	}
}
BENCHMARK(snprintf_float_message);
