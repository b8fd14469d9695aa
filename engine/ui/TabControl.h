// Tabs: a row of headers docked along one edge and one container per tab, of which only the
// selected one shows. A header has pictures for its unselected and selected states (and a front
// "cross" picture shown while selected), an optional title, and selects its tab when clicked.
// Headers and containers are children of the tab control; it keeps their order. Containers keep
// the position their owner gives them; headers are placed by the control.
#pragma once

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class TabControl;

class TabHeader : public Widget {
public:
    // Empty names mean no such picture; null when the unselected picture cannot be loaded.
    static TabHeader* create(const std::string& title, const std::string& background,
                             const std::string& backgroundSelected, const std::string& cross = "",
                             const std::string& backgroundDisabled = "",
                             const std::string& crossDisabled = "",
                             TextureResType type = TextureResType::Local);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    int getIndexInTabControl() const;
    Label* getTitleRenderer() const { return m_title; }
    void setTitleText(const std::string& text);
    std::string getTitleText() const { return m_title != nullptr ? m_title->getString() : std::string(); }

protected:
    TabHeader() = default;
    friend class CreateAccess;
    bool initHeader(const std::string& title, const std::string& background,
                    const std::string& backgroundSelected, const std::string& cross,
                    const std::string& backgroundDisabled, const std::string& crossDisabled,
                    TextureResType type);
    void onTouchEnded(Touch* touch, Event* event) override;
    void onSizeChanged() override;
    Size getVirtualRendererSize() const override;
    void onPressStateChangedToNormal() override { refreshLook(); }
    void onPressStateChangedToPressed() override { refreshLook(); }
    void onPressStateChangedToDisabled() override { refreshLook(); }

private:
    friend class TabControl;
    void refreshLook();

    Sprite* m_background = nullptr; // protected children
    Sprite* m_backgroundSelected = nullptr;
    Sprite* m_cross = nullptr;
    Sprite* m_backgroundDisabled = nullptr;
    Sprite* m_crossDisabled = nullptr;
    Label* m_title = nullptr;
    bool m_selected = false;
    TabControl* m_owner = nullptr; // the parent while inserted
};

class TabControl : public Widget {
public:
    enum class Dock { Top, Bottom, Left, Right };
    enum class EventType { SelectChanged };
    using Callback = std::function<void(int index, EventType type)>;

    static TabControl* create();
    bool init() override;

    // Inserts at `index` (clamped to the end). The first tab inserted becomes selected.
    void insertTab(int index, TabHeader* header, Layout* container);
    void removeTab(int index);
    int getTabCount() const { return static_cast<int>(m_tabs.size()); }
    TabHeader* getTabHeader(int index) const;
    Layout* getTabContainer(int index) const;

    // Selects a tab; the callback hears about it only when the selection changed.
    void setSelectTab(int index);
    int getSelectedTabIndex() const { return m_selected; }
    void setTabChangedEventListener(Callback callback) { m_callback = std::move(callback); }

    void setHeaderWidth(float width);
    float getHeaderWidth() const { return m_headerWidth; }
    void setHeaderHeight(float height);
    float getHeaderHeight() const { return m_headerHeight; }
    void setHeaderDockPlace(Dock dock);
    Dock getHeaderDockPlace() const { return m_dock; }
    // Extra scale of the selected header (0: none).
    void setHeaderSelectedZoom(float zoom);
    float getHeaderSelectedZoom() const { return m_selectedZoom; }
    // When set, headers keep their pictures' sizes instead of the header width and height.
    void ignoreHeadersTextureSize(bool ignore);

protected:
    TabControl() = default;
    friend class CreateAccess;
    void onSizeChanged() override;

private:
    struct Tab {
        TabHeader* header = nullptr;
        Layout* container = nullptr;
    };
    friend class TabHeader;
    void layoutTabs();
    void applySelection(int index, bool notify);

    std::vector<Tab> m_tabs; // children of this node
    int m_selected = -1;
    float m_headerWidth = 50.0f;
    float m_headerHeight = 20.0f;
    float m_selectedZoom = 0.1f;
    bool m_ignoreHeaderTextureSize = false;
    Dock m_dock = Dock::Top;
    Callback m_callback;
};

} // namespace engine
