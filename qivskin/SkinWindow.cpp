// A skinned window: taking it over and giving it back, and the window's events. Its frame and
// caption buttons are in SkinFrame.cpp, its child controls in SkinControls.cpp.
#include "qivskin/SkinWindow.h"
#include "qivskin/SkinLib.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>

namespace qivskin {

namespace {
// Each becomes the offset of one caption button in attach; close, maximize and minimize sit 14
// apart, in that order.
constexpr int kCloseOffset = 10, kMaximizeOffset = 24, kMinimizeOffset = 38;
} // namespace

// Reports, in order, whether the window shows a title, a system menu, a minimize box and a
// maximize box. A frameless window reports none of them. Without CustomizeWindowHint the result
// depends only on the window's kind. With it, each flag comes from its own hint: a Dialog with
// CustomizeWindowHint and WindowTitleHint gets a caption but no system menu, so attach gives it no
// caption buttons.
WindowStyle StyleOf(const QWidget* window) {
    const Qt::WindowFlags f = window->windowFlags();
    if (f & Qt::FramelessWindowHint)
        return {};
    if (!(f & Qt::CustomizeWindowHint)) {
        // the decorations the platform gives each kind of window by default
        switch (window->windowType()) {
        case Qt::Window:
            return {true, true, true, true};
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
            return {true, true, false, false};
        default:
            return {};
        }
    }
    return {bool(f & Qt::WindowTitleHint), bool(f & Qt::WindowSystemMenuHint),
            bool(f & Qt::WindowMinimizeButtonHint), bool(f & Qt::WindowMaximizeButtonHint)};
}

SkinWindow::SkinWindow(QWidget* window) : m_key(window), m_window(window) {
    // The window may be destroyed without being released: it then leaves the list at once and
    // nothing of it is touched again.
    connect(window, &QObject::destroyed, this, [this] {
        // This is set before release() runs, so release only frees the children and returns
        // without touching the widget.
        m_dead = true;
        lib().windows.removeOne(this);
        release();
        delete this;
    });
}

SkinWindow::~SkinWindow() = default;

// Only a window with a caption gets the library's frame margins; any other window is skinned with
// no frame at all.
QMargins SkinWindow::margins() const {
    return m_hasFrame ? lib().margins() : QMargins();
}

// The rect is empty once the window is gone.
QRect SkinWindow::clientRect() const {
    if (m_dead || !m_window)
        return {};
    return m_window->rect().marginsRemoved(margins());
}

// Saves every setting it changes (flags, menu visibility, mouse tracking, palette, contents
// margins, minimum size) so that release() can restore them.
void SkinWindow::attach(const WindowStyle& style) {
    SkinLib& l = lib();
    QWidget* w = m_window;
    m_flags = w->windowFlags();
    m_hasFrame = style.caption;

    // A QMainWindow's menu widget is taken first, otherwise the first direct QMenuBar child.
    if (auto* main = qobject_cast<QMainWindow*>(w))
        m_menu = main->menuWidget();
    if (!m_menu)
        m_menu = w->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_menu) {
        // Saved so that release() shows the menu again only if it was shown before.
        m_menuVisible = !m_menu->isHidden();
        m_menu->hide();
    }

    // Buttons exist only for a caption with a system menu. Close is always enabled. Maximize and
    // minimize are added together when either box is set, and the absent one is added disabled.
    if (style.caption && style.sysMenu) {
        m_buttons.push_back({bmp::Close, kCloseOffset, true, QStringLiteral("Închide"), {}, 0});
        if (style.minBox || style.maxBox) {
            m_buttons.push_back({bmp::Maximize,
                                 kMaximizeOffset,
                                 style.maxBox,
                                 QStringLiteral("Maximizeaza dialog"),
                                 {},
                                 0});
            m_buttons.push_back({bmp::Minimize,
                                 kMinimizeOffset,
                                 style.minBox,
                                 QStringLiteral("Minimizeaza dialog"),
                                 {},
                                 0});
        }
        // Image 0 is used for an enabled button and 3 for a disabled one; Leave puts a hovered
        // button back to 0.
        for (CaptionButton& b : m_buttons)
            b.image = b.enabled ? 0 : 3;
    }

    // Read before setWindowFlags, which hides a visible top-level widget; the window is shown
    // again further down.
    const bool visible = w->isVisible();
    // the platform keeps a title bar while any decoration hint is set, so only the window's
    // kind and its other hints stay
    const Qt::WindowFlags decorations = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                        Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    w->setWindowFlags((m_flags & ~decorations) | Qt::FramelessWindowHint);
    // The widget carries a pointer back to this object until release() clears the property.
    w->setProperty(kPropSkin, QVariant::fromValue(static_cast<void*>(this)));
    w->installEventFilter(this);
    // Without tracking, Qt sends MouseMove only while a button is held, and hovering over the
    // caption buttons would go unnoticed.
    m_mouseTracking = w->hasMouseTracking();
    w->setMouseTracking(true);
    // WA_SetPalette tells whether the palette was set on the widget itself; release() puts that
    // palette back, or resets to QPalette() to inherit again.
    m_ownPalette = w->testAttribute(Qt::WA_SetPalette);
    m_palette = w->palette();
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, ToQColor(l.colors.clWnd)); // in every colour group
    w->setPalette(palette);
    m_contentsMargins = w->contentsMargins();
    m_minimumSize = w->minimumSize();
    if (m_hasFrame) {
        // The larger margins keep layouts out of the frame. The minimum size keeps the caption
        // bitmaps plus 15 pixels: bitmaps 20, 30 and 40 wide give 105, and an existing minimum
        // width of 200 is kept.
        w->setContentsMargins(m_contentsMargins + margins());
        const int minWidth = l.bitmap(bmp::CaptionLeft).width() +
                             l.bitmap(bmp::CaptionRightA).width() +
                             l.bitmap(bmp::CaptionRightB).width() + 15;
        const int minHeight =
            l.bitmap(bmp::TopBand).height() + l.bitmap(bmp::BottomBorder).height();
        w->setMinimumSize(qMax(m_minimumSize.width(), minWidth),
                          qMax(m_minimumSize.height(), minHeight));
    }
    // Only direct children that are not windows are skinned, and the hidden menu bar is left out.
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (child && !child->isWindow() && child != m_menu)
            attachChild(child);
    }
    placeButtons();
    if (visible)
        w->show();
    w->update();
}

void SkinWindow::release() {
    SkinLib& l = lib();
    l.hideTooltip();
    // Children are released even when the window is dead; only the widget itself is then left
    // alone.
    for (Child& c : m_children)
        releaseChild(c);
    m_children.clear();
    QWidget* w = m_dead ? nullptr : m_window.data();
    if (!w)
        return;
    w->removeEventFilter(this);
    w->setProperty(kPropSkin, QVariant());
    w->setMouseTracking(m_mouseTracking);
    w->setContentsMargins(m_contentsMargins);
    w->setMinimumSize(m_minimumSize);
    w->setPalette(m_ownPalette ? m_palette : QPalette());
    if (m_menu && m_menuVisible)
        m_menu->show();
    // The flags are restored after the other settings. The window is then parked off screen, at
    // size 0 and hidden.
    w->setWindowFlags(m_flags);
    w->move(-1000, -1000);
    w->resize(0, 0);
    w->hide();
}

// --- the window's events ----------------------------------------------------------------------

bool SkinWindow::windowEvent(QEvent* event) {
    QWidget* w = m_window;
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        // A disabled window is drawn with an inactive frame even while it has focus.
        m_active = event->type() == QEvent::WindowActivate && w->isEnabled();
        redrawFrame();
        if (m_active) {
            // a message for the host, which the library leaves to the window itself
            QivSkinMessageEvent buttons(RegisterQivSkinMessage("WM_SETFBUTTONS"), 0, 0);
            // This is sent synchronously to the window.
            QCoreApplication::sendEvent(w, &buttons);
        }
        return false;
    }
    case QEvent::Close:
    case QEvent::Hide:
        lib().hideTooltip();
        return false;
    case QEvent::Resize:
    case QEvent::Show:
        placeButtons();
        w->update();
        return false;
    case QEvent::EnabledChange:
        // The active state is recomputed so that the frame follows the enabled state.
        m_active = w->isEnabled() && w->isActiveWindow();
        redrawFrame();
        return false;
    case QEvent::WindowTitleChange:
        redrawFrame();
        return false;
    case QEvent::Paint: {
        if (!m_hasFrame)
            return false;
        // the window paints its client area first, the frame goes over its margins
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        // The virtual event() call runs the widget's own painting now. Returning true stops Qt
        // from delivering the event again, so the client is painted once and the frame goes on
        // top.
        static_cast<QObject*>(w)->event(event);
        QPainter p(w);
        paintFrame(p, region);
        return true;
    }
    case QEvent::Leave:
        // A pressed button keeps its image while the mouse leaves, so a press dragged outside
        // still ends on it.
        if (m_hot >= 0 && !m_pressed) {
            setButtonImage(m_hot, 0);
            m_hot = -1;
            lib().hideTooltip();
        }
        return false;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return mouseOnFrame(event);
    case QEvent::ChildRemoved: {
        // a child taken out of the window no longer belongs to the skin
        QObject* gone = static_cast<QChildEvent*>(event)->child();
        for (auto it = m_children.begin(); it != m_children.end(); ++it)
            if (it->key == gone) {
                releaseChild(*it);
                // erase invalidates the iterator, so the loop must stop here; only the first match
                // is released.
                m_children.erase(it);
                break;
            }
        return false;
    }
    default:
        return false;
    }
}

bool SkinWindow::eventFilter(QObject* watched, QEvent* event) {
    // After the window's destruction, no event is handled for it or its children.
    if (m_dead)
        return false;
    if (watched == m_window)
        return windowEvent(event);
    if (Child* c = childOf(watched))
        return childEvent(*c, event);
    return false;
}

} // namespace qivskin
