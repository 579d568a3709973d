import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// The frame of the bottle book and the article master: the catalogue list beside the
// details (landscape) or in a drawer over them (portrait), the details of the row
// chosen, and its prices per price list beside them on wide windows, below otherwise.
Page {
    id: page
    required property T.CatalogueScreen catalogue
    required property T.SidePanel panel
    required property T.ListView list
    property string heading
    property string subtitle
    // Stock figures line up only in a fixed-pitch font.
    property bool fixedPitch: false
    property string iconName
    // What the details show before anything is loaded, and before a row was chosen.
    property string emptyText
    property string chooseText
    property string listText
    default property alias details: detailColumn.data
    signal itemClicked(int tag)

    readonly property T.Style style: T.Style {}
    readonly property bool docked: panel.docked
    readonly property bool open: !docked && visible && catalogue.shown
    readonly property bool hasRow: catalogue.shownId > 0

    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderButton {
                objectName: "listButton"
                visible: !page.docked
                iconName: "menu"
                accessibleName: page.listText
                onClicked: page.panel.ShowMaster()
            }
            T.HeaderTitle {
                objectName: "header"
                text: page.heading
                subtitle: page.subtitle
                Layout.leftMargin: page.docked ? 16 : 4
            }
            T.HeaderButton {
                objectName: "closeButton"
                iconName: "close"
                accessibleName: "Schließen"
                onClicked: page.catalogue.closeScreen()
            }
        }
    }

    Component {
        id: catalogueList
        Rectangle {
            color: page.style.surface
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                T.SearchField {
                    objectName: "search"
                    box: page.list.searchBox
                    Layout.fillWidth: true
                    Layout.preferredHeight: page.list.searchBox.height
                    onEntered: page.list.searchBox.Enter()
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ListView {
                        id: items
                        objectName: "catalogueList"
                        anchors.fill: parent
                        model: page.list.items
                        clip: true
                        reuseItems: true
                        cacheBuffer: 0
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollIndicator.vertical: ScrollIndicator {}
                        delegate: Rectangle {
                            id: row
                            required property int index
                            required property string text
                            required property string detail
                            required property int tag
                            readonly property bool current: tag === page.catalogue.shownId
                            objectName: "item" + index
                            Accessible.role: Accessible.ListItem
                            Accessible.name: row.detail.length > 0 ? row.text + ", " + row.detail : row.text
                            Accessible.selected: row.current
                            Accessible.onPressAction: page.itemClicked(row.tag)
                            width: ListView.view.width
                            height: page.list.itemHeight
                            color: tap.pressed ? page.style.tintPressed
                                 : current ? page.style.selected
                                 : index % 2 === 0 ? page.style.surface : page.style.tint
                            Rectangle {
                                visible: row.current
                                width: 4
                                color: page.style.primary
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.bottom: parent.bottom
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: 16
                                anchors.rightMargin: 12
                                Label {
                                    objectName: "itemText"
                                    width: parent.width
                                    text: row.text
                                    color: page.style.text
                                    font.pixelSize: 16
                                    font.family: page.fixedPitch ? page.catalogue.figureFont.family : page.font.family
                                    font.bold: row.current
                                    elide: Text.ElideRight
                                }
                                Label {
                                    width: parent.width
                                    visible: row.detail.length > 0
                                    text: row.detail
                                    font.pixelSize: 13
                                    color: page.style.secondaryText
                                    elide: Text.ElideRight
                                }
                            }
                            MouseArea {
                                id: tap
                                anchors.fill: parent
                                onClicked: page.itemClicked(row.tag)
                            }
                        }
                    }
                    Label {
                        objectName: "noHits"
                        visible: items.count === 0 && page.list.searchBox.text.length > 0
                        text: "Keine Treffer"
                        color: page.style.secondaryText
                        font.pixelSize: 16
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.top
                        anchors.topMargin: 32
                    }
                }
            }
        }
    }

    Rectangle {
        id: dockedPanel
        visible: page.docked
        width: visible ? Math.min(360, page.width * 0.4) : 0
        color: page.style.surface
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        Loader {
            anchors.fill: parent
            anchors.rightMargin: 1
            active: page.docked
            sourceComponent: catalogueList
        }
        Rectangle {
            width: 1
            color: page.style.divider
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
        }
    }

    Drawer {
        id: drawer
        objectName: "drawer"
        // A popup carries no Accessible of its own: its name goes on the item a screen
        // reader enters, the one that holds its content.
        Binding {
            target: drawer.contentItem.parent
            property: "Accessible.name"
            value: "Liste"
        }
        width: Math.min(360, page.width * 0.85)
        height: page.Window.height
        topPadding: 0
        bottomPadding: 0
        background: Rectangle { color: page.style.surface }
        interactive: page.open
        visible: page.open && page.panel.opened
        onOpened: page.panel.ShowMaster()
        onClosed: if (page.open) page.panel.HideMaster()
        Loader {
            anchors.fill: parent
            active: !page.docked
            sourceComponent: catalogueList
        }
    }

    Flickable {
        id: detailArea
        objectName: "details"
        readonly property bool wide: width >= page.style.wideWidth
        anchors.left: dockedPanel.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: content.height + 2 * page.style.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        // Positioners, not layouts: a value that wraps always gets the height it needs.
        Column {
            id: content
            x: page.style.margin
            y: page.style.margin
            width: detailArea.width - 2 * page.style.margin
            spacing: 16

            Item {
                visible: !page.hasRow
                width: 1
                height: 32
            }
            T.EmptyState {
                objectName: "emptyState"
                visible: page.catalogue.itemCount <= 0
                width: parent.width
                iconName: page.iconName
                text: page.emptyText
                actionText: "Daten übertragen"
                actionIcon: "uebertragen"
                onAction: page.catalogue.OpenDataTransfer()
            }
            T.EmptyState {
                objectName: "chooseState"
                visible: page.catalogue.itemCount > 0 && !page.hasRow
                width: parent.width
                iconName: page.iconName
                text: page.chooseText
                actionText: page.docked ? "" : page.listText
                actionIcon: "menu"
                onAction: page.panel.ShowMaster()
            }

            // The details, and the prices beside them on wide windows, below otherwise.
            Item {
                visible: page.hasRow
                width: parent.width
                height: detailArea.wide ? Math.max(detailColumn.height, prices.height)
                                        : detailColumn.height + 24 + prices.height
                Column {
                    id: detailColumn
                    width: detailArea.wide ? (parent.width - 32) / 2 : parent.width
                    spacing: 12
                }
                T.PriceGrid {
                    id: prices
                    grid: page.catalogue.priceGrid
                    x: detailArea.wide ? detailColumn.width + 32 : 0
                    y: detailArea.wide ? 0 : detailColumn.height + 24
                    width: Math.min(480, parent.width - x)
                }
            }
        }
    }
}
