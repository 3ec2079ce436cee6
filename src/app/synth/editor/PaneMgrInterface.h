#pragma once

// Something that shows one of several panes at a time.
class PaneMgrInterface
{
public:
	virtual ~PaneMgrInterface() = default;
	virtual int get_nbr_pane() const = 0;
	// pane from 0 to get_nbr_pane() - 1.
	virtual void show_pane(int pane) = 0;
};
