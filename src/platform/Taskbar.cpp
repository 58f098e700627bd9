/*
 * Records each request, repeats included, then passes it to onChange.
 */
#include "Taskbar.h"

void Taskbar::setHidden(bool hidden) {
    m_hidden = hidden;
    m_requests.append(hidden);
    if (onChange)
        onChange(hidden);
}
