#pragma once

#include "brn/txt/out/DevInterface.h"

#include <cstdint>
#include <typeinfo>

namespace brn::txt::out
{

// Formatter with numbered placeholders "%1%" to "%64%" and option letters
// ("%1X%", "%1m2rw0x%", see FmtInfo). Arguments are stored by value (strings
// by pointer: keep them alive) and the text is produced into the device when
// the last argument the format needs arrives:
//   PrintNa p(buf, sizeof(buf) - 1);
//   p.print("%1% of %2%").arg(n).arg(name);
// Each arg takes four optional numeric parameters that the placeholder's
// options refer to with "!" and "$n". A NaN or infinite floating-point
// argument throws std::runtime_error out of the arg call that completes the
// text. No heap use: the argument table lives in the object.
class PrintInterface : public DevInterface
{
public:
	static constexpr int MAX_NBR_ARGS = 64;
	static constexpr int NBR_PARAMS = 4;

	class ArgInfo
	{
	public:
		enum Type
		{
			Type_INT = 0,
			Type_FLOAT,
			Type_STRING,
			Type_TYPE_NAME
		};

		// Left uninitialised: a record is only read after its arg call wrote
		// it, and clearing 64 of them would cost more than a short message.
		Type _type;
		alignas(16) unsigned char _data[16];
		long _param_arr[NBR_PARAMS];
	};

	PrintInterface() = default;
	~PrintInterface() override = default;

	PrintInterface(PrintInterface const& other) = delete;
	PrintInterface& operator=(PrintInterface const& other) = delete;

	PrintInterface& print(char const* format_0);
	PrintInterface& cat(char const* format_0);

	PrintInterface& arg(int const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(unsigned int const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(long const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(unsigned long const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(long long const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(unsigned long long const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(void const* val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(double const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(long double const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(char const* const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);
	PrintInterface& arg(std::type_info const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0);

	void reset();
	bool is_truncated() const;
	long get_string_len() const;

protected:
	void print_common(char const* format_0);
	void arg_generic(void const* val_ptr, long val_len, ArgInfo::Type type, long p1, long p2, long p3, long p4);
	void write_if_complete();
	int find_higher_arg_in_format_string();
	int scan_format_string(bool write_flag);
	void write_arg(int index, long opt_pos, long opt_len);

private:
	virtual void do_reset() = 0;
	virtual bool do_is_truncated() const = 0;
	virtual long do_get_string_len() const = 0;

	void clear_state();

	char const* _format_0 = nullptr;
	int _nbr_args_needed = 0;
	long _nbr_args_given = 0;
	ArgInfo _arg_arr[MAX_NBR_ARGS];
	bool _append_flag = false;
	bool _begun_flag = false;
};

}  // namespace brn::txt::out
