#pragma once

#include "pengui/CursorServiceInterface.h"

#include <vector>

namespace pengui::headless
{

// The pointer without a display: records every request in order and keeps
// the platform's hide count, so tests can see what a drag did to the cursor.
class CursorServiceImpl : public CursorServiceInterface
{
public:
	enum Op
	{
		Op_HIDE,
		Op_SHOW,
		Op_WARP
	};

	class Record
	{
	public:
		Op _op;
		Coord2D _pos;   // warps only
		bool operator==(Record const& o) const = default;
	};

	bool is_visible() const { return _hide_count <= 0; }
	int get_hide_count() const { return _hide_count; }
	Coord2D const& get_pos() const { return _pos; }
	double get_suppression_interval() const { return _suppression_s; }
	std::vector<Record> const& get_records() const { return _record_arr; }
	void clear_records() { _record_arr.clear(); }

private:
	void do_hide_cursor() override;
	void do_show_cursor() override;
	void do_warp_cursor(Coord2D const& pos) override;
	void do_set_events_suppression_interval(double seconds) override { _suppression_s = seconds; }

	std::vector<Record> _record_arr;
	int _hide_count = 0;
	Coord2D _pos;
	double _suppression_s = -1;   // not set yet
};

}  // namespace pengui::headless
