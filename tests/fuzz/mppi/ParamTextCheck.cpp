/*
 * Checks a parameter's text handling without knowing which parameter it is. Text that scans gives
 * a value to range-check, which is printed into a short and a longer space, and the longer print
 * is scanned again.
 */
#include "fuzz/mppi/ParamTextCheck.h"

#include "mppi/params/NormalizedParamInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plx_fuzz
{

namespace
{

constexpr size_t BUF_LEN = 128;

// Prints into len bytes of a larger buffer: terminated within them and
// nothing written past them.
std::string print_checked(mppi::NormalizedParamInterface const& param, double val, long len, char const* what_0)
{
	char buf[BUF_LEN];
	// The fill marks untouched bytes, so a write past len shows up as a changed 'X'.
	std::memset(buf, 'X', sizeof(buf));
	param.print_val(buf, len, val);
	require(std::memchr(buf, 0, size_t(len)) != nullptr, what_0);
	for (size_t i = size_t(len); i < sizeof(buf); ++i)
	{
		require(buf[i] == 'X', what_0);
	}
	return std::string(buf);
}

// A scanned value, finite and within the parameter's range (scans clamp).
void check_scanned(mppi::NormalizedParamInterface const& param, double val, char const* what_0)
{
	require(std::isfinite(val), what_0);
	const double a = param.denormalize_val(0.0f);
	const double b = param.denormalize_val(1.0f);
	// The slack grows with the bounds to absorb rounding: for a range of 0 to 100 it is 1e-9 *
	// 101. The bounds may come in either order, hence min and max below.
	const double tol = 1e-9 * (1.0 + std::fabs(a) + std::fabs(b));
	require(val >= std::min(a, b) - tol && val <= std::max(a, b) + tol, what_0);
}

}  // namespace

void check_param_text(mppi::NormalizedParamInterface const& param, std::string const& text, char const* what_0)
{
	bool ok = true;
	const double val = param.scan_val(text.c_str(), ok);
	if (!ok)
	{
		return;
	}
	check_scanned(param, val, what_0);
	// Four bytes leave room for three characters, which forces longer texts to be cut.
	print_checked(param, val, 4, what_0);
	const std::string printed = print_checked(param, val, 64, what_0);
	bool again_ok = true;
	const double again = param.scan_val(printed.c_str(), again_ok);
	// Printed text that does not scan is accepted; only a value that comes back is checked.
	if (again_ok)
	{
		check_scanned(param, again, what_0);
	}
}

Bytes make_param_text_seed(uint8_t sel, std::string const& text)
{
	Bytes b(1, sel);
	b.insert(b.end(), text.begin(), text.end());
	return b;
}

std::vector<std::string> print_samples(mppi::NormalizedParamInterface const& param)
{
	std::vector<std::string> txt_arr;
	for (float norm : { 0.0f, 0.25f, 0.5f, 1.0f })
	{
		char buf[64] = {};
		param.print_val(buf, sizeof(buf), param.denormalize_val(norm));
		txt_arr.emplace_back(buf);
	}
	return txt_arr;
}

}  // namespace plx_fuzz
