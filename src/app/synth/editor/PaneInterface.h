#pragma once

// One pane of the editor's centre area.
class PaneInterface
{
public:
	virtual ~PaneInterface() = default;
	virtual void show() = 0;
	virtual void hide() = 0;
};
