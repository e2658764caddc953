// The frame of a skinned window: its painting, its caption buttons, and moving and resizing the
// window by it.
#include "qivskin/SkinLib.h"
#include "qivskin/SkinTooltip.h"
#include "qivskin/SkinWindow.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace qivskin {

namespace {
// Caption buttons sit this many pixels below the window's top edge; the title text starts
// kTitleTop pixels down inside the top band.
constexpr int kButtonTop = 7;
constexpr int kTitleTop = 5;

// Used both for drawing and for measuring the title, so the measured width matches what is drawn.
QFont titleFont() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    f.setBold(true);
    return f;
}

} // namespace

// --- frame ------------------------------------------------------------------------------------

void SkinWindow::placeButtons() {
    const SkinLib& l = lib();
    for (CaptionButton& b : m_buttons) {
        const QPixmap& strip = l.bitmap(b.bitmap);
        // The strip holds four images side by side with one-pixel gaps. A strip 83 wide gives
        // (83-3)/4 = 20 per image. The offset counts from the right edge, so with a 400-wide
        // window and offset 30 the button's left edge is 350.
        const int width = (strip.width() - 3) / 4;
        b.rect = QRect(m_window->width() - b.offset - width, kButtonTop, width, strip.height());
    }
}

void SkinWindow::redrawFrame() {
    if (!m_hasFrame || !m_window)
        return;
    // Only the frame is repainted: the window rectangle minus the client rectangle.
    QRegion frame(m_window->rect());
    frame -= QRegion(clientRect());
    m_window->update(frame);
}

void SkinWindow::paintFrame(QPainter& p, const QRegion& region) {
    const SkinLib& l = lib();
    const QMargins m = margins();
    const int W = m_window->width(), H = m_window->height();
    const QRect top(0, 0, W, m.top());
    const QRect bottom(0, H - m.bottom(), W, m.bottom());
    const QRect left(0, m.top(), m.left(), H - m.top() - m.bottom());
    const QRect right(W - m.right(), m.top(), m.right(), H - m.top() - m.bottom());

    // Each band is painted only where the region touches it. The top and bottom bands are composed
    // in a transparent pixmap and drawn in one step.
    if (region.intersects(top)) {
        QPixmap band(top.size());
        band.fill(Qt::transparent);
        QPainter bp(&band);
        bp.drawTiledPixmap(top, l.bitmap(bmp::TopBand));
        const QPixmap& lead =
            l.bitmap(l.workspace == m_window ? bmp::WorkspaceCaption : bmp::CaptionLeft);
        bp.drawPixmap(0, 0, lead);
        const QPixmap& tail = l.bitmap(bmp::CaptionRightA);
        const QPixmap& end = l.bitmap(bmp::CaptionRightB);
        // The title may run only up to the leftmost caption button, or up to the end piece if that
        // lies further left.
        int limit = W - end.width();
        for (const CaptionButton& b : m_buttons)
            limit = qMin(limit, b.rect.left());
        const QString title = m_window->windowTitle();
        bp.setFont(titleFont());
        const QFontMetrics fm(bp.font());
        const int x0 = lead.width();
        // Example: lead 40 wide, limit 300, tail 10 gives room 250. A title 120 wide then takes
        // 130 pixels, and the tail is drawn right after it.
        const int room = qMax(0, limit - tail.width() - x0);
        const int titleWidth = qMin(fm.horizontalAdvance(title) + 10, room);
        bp.drawTiledPixmap(x0, 0, titleWidth, top.height(), l.bitmap(bmp::TitleBackground));
        bp.drawPixmap(x0 + titleWidth, 0, tail);
        bp.drawPixmap(W - end.width(), 0, end);
        bp.setPen(ToQColor(m_active ? l.colors.clWndText : l.colors.clWndTextDisabled));
        bp.drawText(QRect(x0, kTitleTop, titleWidth, top.height() - kTitleTop),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    fm.elidedText(title, Qt::ElideRight, qMax(0, titleWidth - 4)));
        for (const CaptionButton& b : m_buttons) {
            // A disabled button always shows the fourth image. Otherwise the image is the one the
            // mouse handling set: 0 at rest, 1 hovered, 2 pressed.
            const int image = b.enabled ? b.image : 3;
            // The source rectangle picks image i at x = i * (width + 1), skipping the one-pixel
            // gaps counted in placeButtons.
            bp.drawPixmap(b.rect.topLeft(), l.bitmap(b.bitmap),
                          QRect(image * (b.rect.width() + 1), 0, b.rect.width(), b.rect.height()));
        }
        bp.end();
        p.drawPixmap(top.topLeft(), band);
    }
    if (region.intersects(left))
        p.drawTiledPixmap(left, l.bitmap(bmp::LeftBorder));
    if (region.intersects(right))
        p.drawTiledPixmap(right, l.bitmap(bmp::RightBorder));
    if (region.intersects(bottom)) {
        QPixmap band(bottom.size());
        band.fill(Qt::transparent);
        QPainter bp(&band);
        const QPixmap& bl = l.bitmap(bmp::BottomLeft);
        const QPixmap& br = l.bitmap(bmp::BottomRight);
        // The border is tiled across the full width first, so the corner pieces drawn next cover
        // its ends.
        bp.drawTiledPixmap(QRect(0, 0, W, bottom.height()), l.bitmap(bmp::BottomBorder));
        bp.drawPixmap(0, 0, bl);
        bp.drawPixmap(W - br.width(), 0, br);
        bp.end();
        p.drawPixmap(bottom.topLeft(), band);
    }
}

// --- caption buttons --------------------------------------------------------------------------

int SkinWindow::buttonAt(const QPoint& pos) const {
    // Returns the first button whose rectangle holds the point, or -1 over no button.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].rect.contains(pos))
            return int(i);
    return -1;
}

void SkinWindow::setButtonImage(int index, int image) {
    CaptionButton& b = m_buttons[size_t(index)];
    // An unchanged image causes no repaint, since mouse moves call this repeatedly.
    if (b.image == image)
        return;
    b.image = image;
    m_window->update(b.rect);
}

void SkinWindow::startTooltip(int index) {
    SkinLib& l = lib();
    // Any earlier tooltip is hidden before the library's pointer is replaced with the new one.
    l.hideTooltip();
    l.tooltip = new SkinTooltip(m_buttons[size_t(index)].tip, QCursor::pos());
}

void SkinWindow::buttonAction(int index) {
    QWidget* w = m_window;
    switch (m_buttons[size_t(index)].bitmap) {
    case bmp::Close:
        // Queued, so the close runs after the current mouse event has returned.
        QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
        break;
    case bmp::Maximize:
        maximizeAction();
        break;
    case bmp::Minimize:
        minimizeAction();
        break;
    }
}

void SkinWindow::maximizeAction() {
    // Kept as a QPointer so the final update is skipped if the window is deleted while its
    // geometry changes.
    QPointer<QWidget> w = m_window;
    const SkinLib& l = lib();
    // A window maximized inside the workspace is restored from its saved geometry. This is checked
    // before the system maximized state.
    if (m_maximizedByUs) {
        m_maximizedByUs = false;
        w->setGeometry(m_normalGeometry);
    } else if (w->isMaximized()) {
        w->showNormal();
    } else if (l.workspace && l.workspace != w) {
        // inside the workspace: the window fills the workspace's client area
        const QRect client = l.clientRectOf(l.workspace);
        m_normalGeometry = w->geometry();
        m_maximizedByUs = true;
        w->setGeometry(QRect(l.workspace->mapToGlobal(client.topLeft()), client.size()));
    } else {
        w->showMaximized();
    }
    if (w)
        w->update();
}

void SkinWindow::minimizeAction() {
    QWidget* w = m_window;
    const SkinLib& l = lib();
    // Inside a workspace the window is hidden rather than minimized, along with its visible
    // top-level child windows.
    if (l.workspace && l.workspace != w) {
        SendZOrderMessage(w, l.workspace, 2, QivMsgShowWindow, 0, 0);
        for (QObject* o : w->children()) {
            auto* popup = qobject_cast<QWidget*>(o);
            if (popup && popup->isWindow() && popup->isVisible())
                popup->hide();
        }
        w->hide();
    } else {
        w->showMinimized();
    }
}

// The caption buttons take the mouse first; the rest of the frame moves or resizes the window.
bool SkinWindow::mouseOnFrame(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint pos = me->position().toPoint();
    const int over = buttonAt(pos);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_drag.active) {
            dragTo(me->globalPosition().toPoint());
            return true;
        }
        // While a button is hot, every move is taken by it. Leaving the button resets its image,
        // but a pressed button stays hot, so coming back over it shows it pressed again.
        if (m_hot >= 0) {
            if (over == m_hot) {
                setButtonImage(m_hot, m_pressed ? 2 : 1);
            } else {
                setButtonImage(m_hot, 0);
                lib().hideTooltip();
                if (!m_pressed)
                    m_hot = -1;
            }
            return true;
        }
        // Hovering starts only with the left button up, so a drag that passes over a button does
        // not light it.
        if (over >= 0 && !(me->buttons() & Qt::LeftButton)) {
            m_hot = over;
            setButtonImage(over, 1);
            startTooltip(over);
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Other mouse buttons are consumed only over a caption button.
        if (me->button() != Qt::LeftButton)
            return over >= 0;
        if (m_hot < 0 && over >= 0)
            m_hot = over; // a press without a move before it
        if (m_hot >= 0 && over == m_hot) {
            m_pressed = true;
            setButtonImage(m_hot, 2);
            lib().hideTooltip();
            return true;
        }
        // Presses in the client area go on to the window itself.
        if (clientRect().contains(pos))
            return false;
        {
            const Qt::Edges edges = edgesAt(pos);
            QWindow* handle = m_window->windowHandle();
            // A system move or resize is tried first. Without a native handle, or if it is
            // refused, the press point and geometry are kept for dragTo.
            const bool system =
                handle && (edges ? handle->startSystemResize(edges) : handle->startSystemMove());
            if (!system)
                m_drag = {true, edges, me->globalPosition().toPoint(), m_window->geometry()};
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (me->button() == Qt::RightButton)
            return m_hot >= 0 || over >= 0;
        if (me->button() != Qt::LeftButton)
            return false;
        if (m_drag.active) {
            m_drag.active = false;
            redrawFrame();
            return true;
        }
        if (m_hot >= 0 && m_pressed) {
            const int index = m_hot;
            m_pressed = false;
            // The action runs only when the release is over the pressed button and the button is
            // enabled. A release elsewhere cancels the press.
            if (over == index) {
                setButtonImage(index, 1);
                if (m_buttons[size_t(index)].enabled)
                    buttonAction(index);
            } else {
                setButtonImage(index, 0);
                m_hot = -1;
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}

Qt::Edges SkinWindow::edgesAt(const QPoint& pos) const {
    const QWidget* w = m_window;
    // A fixed-size window has no edges, so a press anywhere on its frame moves it.
    if (w->minimumSize() == w->maximumSize())
        return {};
    const QMargins m = margins();
    Qt::Edges edges;
    if (pos.x() < m.left())
        edges |= Qt::LeftEdge;
    if (pos.x() >= w->width() - m.right())
        edges |= Qt::RightEdge;
    if (pos.y() < m.left())
        edges |= Qt::TopEdge;
    if (pos.y() >= w->height() - m.bottom())
        edges |= Qt::BottomEdge;
    return edges;
}

void SkinWindow::dragTo(const QPoint& global) {
    QWidget* w = m_window;
    // The offset is measured from the press point and applied to the geometry saved at the press,
    // so moves do not add up error.
    const QPoint d = global - m_drag.start;
    QRect g = m_drag.geometry;
    if (!m_drag.edges) {
        w->move(g.topLeft() + d);
        return;
    }
    const QSize min = w->minimumSize(), max = w->maximumSize();
    // The right edge stays fixed while the width is kept within the limits. Example: right() 399,
    // min 100, max 600 bounds left to between -200 and 300, so a drag to 350 stops at 300, leaving
    // width 100.
    if (m_drag.edges & Qt::LeftEdge)
        g.setLeft(
            qBound(g.right() + 1 - max.width(), g.left() + d.x(), g.right() + 1 - min.width()));
    if (m_drag.edges & Qt::RightEdge)
        g.setWidth(qBound(min.width(), g.width() + d.x(), max.width()));
    if (m_drag.edges & Qt::TopEdge)
        g.setTop(
            qBound(g.bottom() + 1 - max.height(), g.top() + d.y(), g.bottom() + 1 - min.height()));
    if (m_drag.edges & Qt::BottomEdge)
        g.setHeight(qBound(min.height(), g.height() + d.y(), max.height()));
    w->setGeometry(g);
}

} // namespace qivskin
