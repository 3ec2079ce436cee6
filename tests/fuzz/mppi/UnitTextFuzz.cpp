/*
 * Runs the same text through the plain number scan, four time scans and three frequency scans,
 * then prints each accepted value back into a guarded buffer. The first input byte picks the
 * units, the tempo and the print length, with some bits serving more than one choice. Values are
 * only required to be finite, and the prints to stay within bounds; the printed text itself is not
 * compared with the input.
 */
#include "fuzz/Targets.h"

#include "mppi/params/FreqUnit.h"
#include "mppi/params/TimeUnit.h"
#include "mppi/params/scan_number.h"

#include <cmath>
#include <cstring>
#include <string>

using mppi::FreqUnit;
using mppi::TimeUnit;

namespace plx_fuzz
{

namespace
{

void check_scan(double val, bool ok, char const* what_0)
{
	// A refused scan may leave any value behind, so it is not looked at.
	if (ok)
	{
		require(std::isfinite(val), what_0);
	}
}

// Prints into a buffer of len + 1 bytes inside a larger one: nothing past
// it is touched and the text is terminated within it.
template <class F>
void check_print(F print, int len)
{
	// Must stay larger than the longest len + 1 that run() asks for, which is 23, so that guard
	// bytes remain after it.
	char buf[80];
	std::memset(buf, 'X', sizeof(buf));
	print(buf, len);
	require(std::memchr(buf, 0, size_t(len) + 1) != nullptr, "units: printed text terminated within the buffer");
	for (size_t i = size_t(len) + 1; i < sizeof(buf); ++i)
	{
		require(buf[i] == 'X', "units: nothing written past the buffer");
	}
}

// Input: a byte choosing the units and tempo, then the text typed by the
// user. A scan that succeeds gives a finite number, which prints within
// its buffer in every unit.
void run(uint8_t const* data_ptr, size_t len)
{
	if (len == 0)
	{
		return;
	}
	static const double tempos[] = { 120, 60, 333.3, 1 };
	const uint8_t sel = data_ptr[0];
	const std::string text(reinterpret_cast<char const*>(data_ptr + 1), len - 1);
	char const* const txt_0 = text.c_str();

	TimeUnit tu;
	tu.set_unit(TimeUnit::UnitType(sel % TimeUnit::UnitType_NBR_ELT));
	tu.set_tempo(tempos[(sel >> 2) % 4]);
	FreqUnit fu;
	fu.set_unit(FreqUnit::Unit((sel >> 4) % FreqUnit::Unit_NBR_ELT));

	double val = 0;
	const bool num_ok = mppi::scan_number(txt_0, val);
	check_scan(val, num_ok, "units: scan_number gives a finite number");

	double times[4];
	bool time_ok[4] = { true, true, true, true };
	times[0] = tu.scan_time(txt_0, time_ok[0]);
	times[1] = tu.scan_time_s(txt_0, time_ok[1]);
	times[2] = tu.scan_time_ms(txt_0, time_ok[2]);
	times[3] = tu.scan_time_beats(txt_0, time_ok[3]);
	double freqs[3];
	bool freq_ok[3] = { true, true, true };
	freqs[0] = fu.scan_freq(txt_0, freq_ok[0]);
	freqs[1] = FreqUnit::scan_freq_hz(txt_0, freq_ok[1]);
	freqs[2] = FreqUnit::scan_freq_nt(txt_0, freq_ok[2]);

	// The top three bits give 0 to 7, so the length runs from 1 to 22 in steps of 3. A selector of
	// 0x80 gives 1 + 4 * 3 = 13.
	const int buf_len = 1 + (sel >> 5) * 3;
	for (int i = 0; i < 4; ++i)
	{
		check_scan(times[i], time_ok[i], "units: a time scanned is finite");
		if (time_ok[i])
		{
			check_print([&](char* b, int l) { tu.print_time(b, times[i], l); }, buf_len);
			check_print([&](char* b, int l) { TimeUnit::print_beat_fraction(b, tu.convert_time_to_beats(times[i]), l); }, buf_len);
		}
	}
	for (int i = 0; i < 3; ++i)
	{
		check_scan(freqs[i], freq_ok[i], "units: a frequency scanned is finite");
		if (freq_ok[i])
		{
			check_print([&](char* b, int l) { fu.print_freq(b, freqs[i], l); }, buf_len);
		}
	}
	// The bare number also goes straight to the printers, with no unit's scan in between, so they
	// must cope with any finite value the number scan lets through.
	if (num_ok)
	{
		check_print([&](char* b, int l) { tu.print_time(b, val, l); }, buf_len);
		check_print([&](char* b, int l) { TimeUnit::print_beat_fraction(b, val, l); }, buf_len);
		check_print([&](char* b, int l) { FreqUnit::print_freq_hz(b, val, l); }, buf_len);
		check_print([&](char* b, int l) { FreqUnit::print_freq_nt(b, val, l); }, buf_len);
	}
}

// Texts as the units print them, each behind a unit selection byte.
std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	auto add = [&](uint8_t sel, char const* txt_0)
	{
		Bytes b(1, sel);
		b.insert(b.end(), txt_0, txt_0 + std::strlen(txt_0));
		seeds.push_back(b);
	};
	char buf[32];
	for (int u = 0; u < TimeUnit::UnitType_NBR_ELT; ++u)
	{
		TimeUnit tu;
		tu.set_unit(TimeUnit::UnitType(u));
		tu.set_tempo(120);
		tu.print_time(buf, 0.375, 10);
		// Setting 0x80 gives these seeds a print length of 13, enough for the texts printed here
		// with a length of 10.
		add(uint8_t(u | 0x80), buf);
	}
	TimeUnit::print_beat_fraction(buf, 1.5, 10);
	add(0x81, buf);
	FreqUnit::print_freq_hz(buf, 440.0, 10);
	add(0x80, buf);
	FreqUnit::print_freq_nt(buf, 261.63, 10);
	// 0x90 keeps the print length of 0x80 but changes the bits that choose the frequency unit,
	// from 8 to 9 before the modulo.
	add(0x90, buf);
	add(0x80, "12.5 ms");
	add(0x80, "3/4 beat");
	return seeds;
}

}  // namespace

Target const unit_text { "unit_text", &run, &make_seeds };

}  // namespace plx_fuzz
