#pragma once

#include <QImage>

// A look at the artwork as the window will show it in the default colours: two frames side
// by side, every button raised on the left and pressed on the right, scaled up for viewing.
class PreviewFrame {
public:
    static QImage render(int scale);
};
