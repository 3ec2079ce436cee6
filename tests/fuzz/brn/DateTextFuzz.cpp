#include "fuzz/Targets.h"

#include "brn/util/Date.h"

#include <string>

using brn::util::Date;

namespace plx_fuzz
{

namespace
{

bool same_fields(Date const& a, Date const& b)
{
	return a.get_year() == b.get_year() && a.get_month() == b.get_month() && a.get_day() == b.get_day()
		&& a.get_hour() == b.get_hour() && a.get_minute() == b.get_minute() && a.get_second() == b.get_second();
}

// The printed form read from any text: a date the parser accepts prints
// back to a text that parses to the same date.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string text(reinterpret_cast<char const*>(data_ptr), len);
	Date d;
	if (d.set(text.c_str()) != 0)
	{
		return;
	}
	char buf[Date::PRINT_LEN + 1];
	d.print(buf);
	require(std::string(buf).size() == size_t(Date::PRINT_LEN), "date: printed width");
	if (d.get_year() >= 0 && d.get_year() <= 9999)
	{
		Date back;
		require(back.set(buf) == 0 && same_fields(d, back), "date: print then parse gives the same date");
	}
}

std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	for (Date const& d : { Date(), Date(2024, 1, 28, 9, 5, 7.0), Date(812, 11, 30, 23, 59, 59.0), Date(1970, 0, 0, 0, 0, 0.0) })
	{
		char buf[Date::PRINT_LEN + 1];
		d.print(buf);
		seeds.push_back(to_bytes(buf));
	}
	return seeds;
}

}  // namespace

Target const date_text { "date_text", &run, &make_seeds };

}  // namespace plx_fuzz
