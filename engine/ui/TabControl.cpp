/*
 * Builds tab headers out of layered pictures and runs a control that shows one container at a
 * time. A click travels from TabHeader::onTouchEnded to setSelectTab and applySelection, which
 * updates each header's look and each container's visibility, lays the headers out again and
 * finally calls the listener. Tabs live in one vector whose order sets both index and position,
 * and m_selected has to be kept in step whenever a tab is inserted or removed. A header knows its
 * control through m_owner, set on insertion and cleared on removal.
 */
#include "engine/ui/TabControl.h"

#include <algorithm>

namespace engine {

// --- header ---------------------------------------------------------------------------------

TabHeader* TabHeader::create(const std::string& title, const std::string& background,
                             const std::string& backgroundSelected, const std::string& cross,
                             const std::string& backgroundDisabled, const std::string& crossDisabled,
                             TextureResType type) {
    return createAndInitWith<TabHeader>(&TabHeader::initHeader, title, background, backgroundSelected, cross,
                                        backgroundDisabled, crossDisabled, type);
}

bool TabHeader::initHeader(const std::string& title, const std::string& background,
                           const std::string& backgroundSelected, const std::string& cross,
                           const std::string& backgroundDisabled, const std::string& crossDisabled,
                           TextureResType type) {
    if (!Widget::init()) return false;
    const auto load = [type](const std::string& name) -> Sprite* {
        if (name.empty()) return nullptr;
        return type == TextureResType::Plist ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    };
    m_background = load(background);
    // Only the unselected picture is required: it gives the header its first size and stands in
    // for a missing selected or disabled picture.
    if (m_background == nullptr) return false;
    m_backgroundSelected = load(backgroundSelected);
    m_cross = load(cross);
    m_backgroundDisabled = load(backgroundDisabled);
    m_crossDisabled = load(crossDisabled);
    int z = -5;
    for (Sprite* sprite :
         {m_background, m_backgroundSelected, m_backgroundDisabled, m_cross, m_crossDisabled}) {
        if (sprite != nullptr) addProtectedChild(sprite, z);
        // Missing pictures still use up a level, so the order is fixed: backgrounds from -5 to -3,
        // the crosses at -2 and -1, the title at 0.
        ++z;
    }
    setTouchEnabled(true);
    m_ignoreSize = false; // the tab control gives headers their size
    setTitleText(title);
    setContentSize(m_background->getContentSize());
    // The look hooks that ran during Widget::init returned early for lack of a background, so the
    // visibility of the pictures is settled here.
    refreshLook();
    return true;
}

void TabHeader::setTitleText(const std::string& text) {
    if (m_title == nullptr) {
        if (text.empty()) return;
        m_title = Label::createWithSystemFont(text, "", 14);
        if (m_title == nullptr) return;
        m_title->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
        addProtectedChild(m_title, 0);
        onSizeChanged();
        return;
    }
    m_title->setString(text);
}

Size TabHeader::getVirtualRendererSize() const {
    return m_background != nullptr ? m_background->getContentSize() : getContentSize();
}

void TabHeader::onSizeChanged() {
    Widget::onSizeChanged();
    const Size size = getContentSize();
    for (Sprite* sprite :
         {m_background, m_backgroundSelected, m_cross, m_backgroundDisabled, m_crossDisabled}) {
        if (sprite == nullptr) continue;
        sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
        const Size own = sprite->getContentSize();
        sprite->setScale(own.width > 0 ? size.width / own.width : 1.0f,
                         own.height > 0 ? size.height / own.height : 1.0f);
    }
    if (m_title != nullptr) m_title->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void TabHeader::setSelected(bool selected) {
    m_selected = selected;
    refreshLook();
}

void TabHeader::refreshLook() {
    if (m_background == nullptr) return;
    const bool disabled = !isEnabled();
    const auto show = [](Sprite* sprite, bool visible) {
        if (sprite != nullptr) sprite->setVisible(visible);
    };
    Sprite* selectedLook = m_backgroundSelected != nullptr ? m_backgroundSelected : m_background;
    Sprite* disabledLook = m_backgroundDisabled != nullptr ? m_backgroundDisabled : m_background;
    // All backgrounds are hidden before one is shown because selectedLook and disabledLook may
    // both be m_background. Disabled wins over selected, and a pressed header borrows the selected
    // look.
    show(m_background, false);
    show(m_backgroundSelected, false);
    show(m_backgroundDisabled, false);
    if (disabled)
        show(disabledLook, true);
    else if (m_selected || isHighlighted())
        show(selectedLook, true);
    else
        show(m_background, true);
    show(m_cross, m_selected && !disabled);
    show(m_crossDisabled, m_selected && disabled);
    markGraphChanged();
}

int TabHeader::getIndexInTabControl() const {
    if (m_owner == nullptr) return -1;
    for (int i = 0; i < m_owner->getTabCount(); ++i) {
        if (m_owner->getTabHeader(i) == this) return i;
    }
    return -1;
}

void TabHeader::onTouchEnded(Touch* touch, Event* event) {
    // Read first because Widget::onTouchEnded clears the highlight. A finger that has moved off
    // the header leaves it false and the selection as it was.
    const bool clicked = isHighlighted();
    retain(); // the click callbacks may remove the header
    Widget::onTouchEnded(touch, event);
    // m_owner is tested after the callbacks because removeTab, called from one of them, sets it to
    // null.
    if (clicked && m_owner != nullptr) m_owner->setSelectTab(getIndexInTabControl());
    release();
}

// --- control --------------------------------------------------------------------------------

TabControl* TabControl::create() {
    return createAndInit<TabControl>();
}

bool TabControl::init() {
    if (!Widget::init()) return false;
    m_ignoreSize = false;
    return true;
}

void TabControl::insertTab(int index, TabHeader* header, Layout* container) {
    if (header == nullptr || container == nullptr) return;
    index = std::clamp(index, 0, getTabCount());
    header->m_owner = this;
    addChild(header, 1);
    addChild(container, 0);
    m_tabs.insert(m_tabs.begin() + index, Tab{header, container});
    // Keeps the same tab selected: with tab 1 selected, inserting at 0 moves it to 2. The new tab
    // is already counted, so the count is above 1 if there was one before.
    if (m_selected >= index && m_selected >= 0 && getTabCount() > 1) ++m_selected;
    // Also re-applied when the selection stays, since the new container must be hidden; the
    // listener is not called either way.
    if (m_selected < 0)
        applySelection(index, false);
    else
        applySelection(m_selected, false);
    layoutTabs();
}

void TabControl::removeTab(int index) {
    if (index < 0 || index >= getTabCount()) return;
    Tab tab = m_tabs[static_cast<size_t>(index)];
    m_tabs.erase(m_tabs.begin() + index);
    tab.header->m_owner = nullptr;
    removeChild(tab.header);
    removeChild(tab.container);
    if (m_tabs.empty()) {
        m_selected = -1;
    } else if (index == m_selected) {
        // The tab that moves into the gap is selected, or the new last one: removing 2 of tabs 0
        // to 2 selects 1. The listener is told here, but not when the index merely shifts or no
        // tab is left.
        applySelection(std::min(index, getTabCount() - 1), true);
    } else if (index < m_selected) {
        --m_selected;
    }
    layoutTabs();
}

TabHeader* TabControl::getTabHeader(int index) const {
    return index >= 0 && index < getTabCount() ? m_tabs[static_cast<size_t>(index)].header : nullptr;
}

Layout* TabControl::getTabContainer(int index) const {
    return index >= 0 && index < getTabCount() ? m_tabs[static_cast<size_t>(index)].container : nullptr;
}

void TabControl::setSelectTab(int index) {
    if (index < 0 || index >= getTabCount() || index == m_selected) return;
    applySelection(index, true);
}

void TabControl::applySelection(int index, bool notify) {
    // Stored before layoutTabs, which reads it to pick the zoomed header; the listener comes last
    // and finds the new state complete.
    m_selected = index;
    for (int i = 0; i < getTabCount(); ++i) {
        const Tab& tab = m_tabs[static_cast<size_t>(i)];
        tab.header->setSelected(i == index);
        tab.container->setVisible(i == index);
    }
    layoutTabs();
    if (notify && m_callback) m_callback(index, EventType::SelectChanged);
}

void TabControl::setHeaderWidth(float width) {
    m_headerWidth = width;
    layoutTabs();
}

void TabControl::setHeaderHeight(float height) {
    m_headerHeight = height;
    layoutTabs();
}

void TabControl::setHeaderDockPlace(Dock dock) {
    m_dock = dock;
    layoutTabs();
}

void TabControl::setHeaderSelectedZoom(float zoom) {
    m_selectedZoom = zoom;
    layoutTabs();
}

void TabControl::ignoreHeadersTextureSize(bool ignore) {
    m_ignoreHeaderTextureSize = ignore;
    layoutTabs();
}

void TabControl::onSizeChanged() {
    Widget::onSizeChanged();
    layoutTabs();
}

void TabControl::layoutTabs() {
    const Size size = getContentSize();
    const bool horizontal = m_dock == Dock::Top || m_dock == Dock::Bottom;
    float cursor = 0.0f;
    for (int i = 0; i < getTabCount(); ++i) {
        const Tab& tab = m_tabs[static_cast<size_t>(i)];
        TabHeader* header = tab.header;
        if (!m_ignoreHeaderTextureSize) header->setContentSize(Size{m_headerWidth, m_headerHeight});
        const Size h = header->getContentSize();
        // Centred anchors let the selected header grow evenly. The cursor advances by the unzoomed
        // size, so with zoom 0.1 a 50 wide header is drawn 55 wide and reaches 2.5 over each side.
        header->setAnchorPoint(Vec2{0.5f, 0.5f});
        const float zoom = i == m_selected ? 1.0f + m_selectedZoom : 1.0f;
        header->setScale(zoom);
        switch (m_dock) {
        case Dock::Top:
            header->setPosition(cursor + h.width * 0.5f, size.height - h.height * 0.5f);
            break;
        case Dock::Bottom:
            header->setPosition(cursor + h.width * 0.5f, h.height * 0.5f);
            break;
        case Dock::Left:
            // y grows upwards, so side headers are stacked down from the top: 20 high in a control
            // of 200, their centres lie at 190, 170 and so on.
            header->setPosition(h.width * 0.5f, size.height - cursor - h.height * 0.5f);
            break;
        case Dock::Right:
            header->setPosition(size.width - h.width * 0.5f, size.height - cursor - h.height * 0.5f);
            break;
        }
        cursor += horizontal ? h.width : h.height;
    }
}

} // namespace engine
