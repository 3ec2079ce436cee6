#pragma once

namespace brn::util
{

// One cached line of the log file writer, copied into fixed arrays so that
// caching a line allocates nothing.
class LogLine
{
public:
	static constexpr int TEXT_LEN = 1023;

	LogLine();
	LogLine(LogLine const& other);
	LogLine& operator=(LogLine const& other);
	virtual ~LogLine() = default;

	void set_log(long ord, double date, char const* msg, char const* scope, long line);

	long get_ord() const { return _ord; }
	double get_date() const { return _date; }
	char const* get_msg() const { return _msg; }
	char const* get_scope() const { return _scope; }
	long get_line_nbr() const { return _line_nbr; }

private:
	static void copy_text(char* dst_ptr, char const* src_ptr);

	char _scope [TEXT_LEN + 1];
	char _msg [TEXT_LEN + 1];
	double _date = -1.0;
	long _ord = -1;
	long _line_nbr = -1;
};

}  // namespace brn::util
