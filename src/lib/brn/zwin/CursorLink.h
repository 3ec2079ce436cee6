#pragma once

#include <cstdint>
#include <string>

namespace brn::zgeo
{
class Point;
}

namespace brn::zwin
{

// A frame's cursor request at the application. GUI thread.
class CursorLink
{
public:
	CursorLink() = default;
	virtual ~CursorLink();

	CursorLink(CursorLink const&) = delete;
	CursorLink& operator=(CursorLink const&) = delete;

	// A cursor that cannot be loaded is still requested: the shown cursor
	// then stays as it is.
	void set(std::string const& name, zgeo::Point const& hot_spot);
	void obscure();
	void unset();
	bool is_set() const { return _set_flag; }

private:
	bool _set_flag = false;
	int32_t _priority = 0;
};

}  // namespace brn::zwin
