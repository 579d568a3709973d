import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Order entry: the customer, the order lines with their sum, the four entry fields in
// their frames and the keypad; the side list of customers, articles or stored orders
// sits beside it (landscape) or slides in over it (portrait).
Page {
    id: page
    required property T.OrderScreen screen

    readonly property T.Style style: T.Style {}
    readonly property bool docked: screen.sidePanel.docked
    readonly property bool open: !docked && visible && screen.shown
    readonly property bool orderOpened: screen.openedOrderIdLabel.text.length > 0
    readonly property var entryFields: [quantityField, articleField, priceField]
    // Quantity, description, unit price and total take 15, 55, 15 and 15 per cent of the
    // width, grid and entry row alike; on a phone the figures keep room for their
    // digits and the description gives way.
    readonly property var columnShares: [0.15, 0.55, 0.15, 0.15]
    readonly property var columnMinimums: [68, 0, 84, 96]
    // Six header buttons leave a phone's title too little room at their full width.
    readonly property int headerButtonWidth: page.width < 480 ? 42 : 48
    function columnWidth(index, total) {
        if (index !== 1)
            return Math.max(total * columnShares[index], columnMinimums[index])
        return total - columnWidth(0, total) - columnWidth(2, total) - columnWidth(3, total)
    }

    background: Rectangle { color: page.style.page }

    Connections {
        target: page.screen
        function onFocusRequested(field) { page.entryFields[field].forceActiveFocus() }
    }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderButton {
                objectName: "listButton"
                visible: !page.docked
                iconName: "menu"
                accessibleName: "Liste"
                implicitWidth: page.headerButtonWidth
                onClicked: page.screen.sidePanel.ShowMaster()
            }
            // The title shrinks rather than lose its end; below it the number and date
            // of an opened stored order.
            ColumnLayout {
                objectName: "header"
                property alias text: title.text
                spacing: 0
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: page.docked ? 16 : 4
                Label {
                    id: title
                    objectName: "orderTitle"
                    text: page.screen.titleLabel.text
                    color: "white"
                    font.pixelSize: 20
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 14
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "orderSubtitle"
                    text: page.screen.orderHeading.text
                    visible: text.length > 0
                    color: "white"
                    opacity: 0.9
                    font.pixelSize: 13
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
            T.HeaderButton {
                objectName: "orderListButton"
                implicitWidth: page.headerButtonWidth
                iconName: "order-list"
                accessibleName: "Gespeicherte Aufträge"
                onClicked: page.screen.showDeviceOrders()
            }
            T.HeaderButton {
                objectName: "saveButton"
                implicitWidth: page.headerButtonWidth
                iconName: "save"
                accessibleName: "Speichern"
                onClicked: page.screen.saveButtonClicked()
            }
            T.HeaderButton {
                objectName: "newOrderButton"
                implicitWidth: page.headerButtonWidth
                iconName: "new-order"
                accessibleName: "Neuer Auftrag"
                onClicked: page.screen.newOrder()
            }
            T.HeaderButton {
                objectName: "deleteButton"
                implicitWidth: page.headerButtonWidth
                iconName: "delete"
                accessibleName: "Löschen"
                enabled: page.orderOpened
                onClicked: page.screen.deleteOrder()
            }
            T.HeaderButton {
                objectName: "closeButton"
                implicitWidth: page.headerButtonWidth
                iconName: "close"
                accessibleName: "Schließen"
                onClicked: page.screen.closeScreen()
            }
        }
    }

    // The side list; one instance lives either in the docked panel or in the drawer.
    Component {
        id: sideList
        Rectangle {
            color: page.style.surface
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                Label {
                    objectName: "listTitle"
                    text: page.screen.listMarker === "K" ? "Kunden"
                        : page.screen.listMarker === "A" ? "Artikel"
                        : page.screen.listMarker === "U" ? "Gespeicherte Aufträge" : ""
                    visible: text.length > 0
                    color: page.style.secondaryText
                    font.pixelSize: page.style.captionSize
                    font.bold: true
                    leftPadding: 16
                    topPadding: 12
                    bottomPadding: 4
                }
                T.SearchField {
                    objectName: "search"
                    visible: page.screen.listMarker !== "X" && page.screen.listMarker !== ""
                    box: page.screen.sideList.searchBox
                    Layout.fillWidth: true
                    Layout.preferredHeight: page.screen.sideList.searchBox.height
                    onEntered: page.screen.sideList.searchBox.Enter()
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ListView {
                        id: list
                        objectName: "sideList"
                        anchors.fill: parent
                        model: page.screen.sideList.items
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
                            objectName: "item" + index
                            Accessible.role: Accessible.ListItem
                            Accessible.name: row.detail.trim().length > 0 ? row.text + ", " + row.detail : row.text
                            Accessible.onPressAction: page.screen.sideListItemClicked(row.tag)
                            width: ListView.view.width
                            height: page.screen.sideList.itemHeight
                            color: tap.pressed ? page.style.tintPressed
                                 : index % 2 === 0 ? page.style.surface : page.style.tint
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: 16
                                anchors.rightMargin: 12
                                Label {
                                    width: parent.width
                                    text: row.text
                                    color: page.style.text
                                    font.pixelSize: 16
                                    elide: Text.ElideRight
                                }
                                Label {
                                    width: parent.width
                                    visible: row.detail.trim().length > 0
                                    text: row.detail
                                    font.pixelSize: 13
                                    color: page.style.secondaryText
                                    elide: Text.ElideRight
                                }
                            }
                            MouseArea {
                                id: tap
                                anchors.fill: parent
                                onClicked: page.screen.sideListItemClicked(row.tag)
                            }
                        }
                    }
                    Label {
                        objectName: "noHits"
                        visible: list.count === 0 && page.screen.sideList.searchBox.text.length > 0
                        text: "Keine Treffer"
                        color: page.style.secondaryText
                        font.pixelSize: 16
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.top
                        anchors.topMargin: 32
                    }
                    T.EmptyState {
                        objectName: "listEmpty"
                        visible: list.count === 0 && page.screen.sideList.searchBox.text.length === 0
                        iconName: page.screen.listMarker === "U" ? "order-list" : "kunden"
                        text: page.screen.listMarker === "U" ? "Keine gespeicherten Aufträge"
                            : page.screen.listMarker === "A" ? "Keine Artikel vorhanden"
                            : page.screen.listMarker === "K" ? "Keine Kunden vorhanden"
                            : "Für einen Auftrag zuerst den Kunden wählen."
                        actionText: page.screen.listMarker === "K" || page.screen.listMarker === "A" ? "" : "Kunden anzeigen"
                        actionIcon: "kunden"
                        onAction: page.screen.ShowCustomerList()
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 24
                    }
                }
            }
        }
    }

    Rectangle {
        id: dockedPanel
        visible: page.docked
        width: visible ? Math.min(340, page.width * 0.36) : 0
        color: page.style.surface
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        Loader {
            anchors.fill: parent
            anchors.rightMargin: 1
            active: page.docked
            sourceComponent: sideList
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
        visible: page.open && page.screen.sidePanel.opened
        onOpened: page.screen.sidePanel.ShowMaster()
        onClosed: if (page.open) page.screen.sidePanel.HideMaster()
        Loader {
            anchors.fill: parent
            active: !page.docked
            sourceComponent: sideList
        }
    }

    // One entry field in its frame: the frame of the active field is filled.
    component EntryField: Column {
        id: entry
        property string caption
        property T.Edit field
        property T.Panel frame
        property alias input: input
        property bool alignRight: true
        // The app filled the text in: shown selected, the first key replaces it.
        property bool selected: false
        onSelectedChanged: selected ? input.selectAll() : input.deselect()
        // Without the focus a field shows the start of its text (the article's name),
        // and a number shrinks until all of it fits.
        function showText() {
            if (entry.selected)
                input.selectAll()
            else if (!input.activeFocus)
                input.cursorPosition = 0
        }
        spacing: 2
        rightPadding: 4
        T.Caption {
            text: entry.caption
            width: entry.width - entry.rightPadding
        }
        Rectangle {
            objectName: entry.objectName + "Frame"
            color: entry.frame.filled ? page.style.primary : page.style.surface
            border.color: page.style.primary
            border.width: 2
            radius: page.style.radius
            width: entry.width - entry.rightPadding
            height: 52
            TextField {
                id: input
                objectName: entry.objectName + "Input"
                Accessible.name: entry.caption
                anchors.fill: parent
                anchors.margins: 5
                text: entry.field.text
                readOnly: !page.screen.hardwareKeyboard
                persistentSelection: true
                readonly property real room: width - leftPadding - rightPadding
                font.pixelSize: !entry.alignRight || metrics.advanceWidth <= room || room <= 0 ? 17
                                : Math.max(9, Math.floor(17 * room / metrics.advanceWidth))
                onTextChanged: entry.showText()
                onActiveFocusChanged: entry.showText()
                TextMetrics {
                    id: metrics
                    font.family: input.font.family
                    font.pixelSize: 17
                    text: input.text
                }
                color: page.style.text
                horizontalAlignment: entry.alignRight ? Text.AlignRight : Text.AlignLeft
                leftPadding: 8
                rightPadding: 8
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: Text.AlignVCenter
                background: Rectangle { color: "white"; radius: 3 }
                onTextEdited: entry.field.text = text
                Keys.onReleased: (event) => page.screen.EntryKeyUp(event.key)
            }
        }
    }

    ColumnLayout {
        id: content
        anchors.left: dockedPanel.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: page.style.gap
        spacing: page.style.gap

        // The customer of the order, three lines.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: page.style.gap
            spacing: page.style.gap
            Label {
                objectName: "customerLabel"
                text: page.screen.customerLabel.text.trim().length > 0 ? page.screen.customerLabel.text.replace(/\r\n/g, "\n")
                    : page.screen.cashRegisterAid ? "Barverkauf\nan KASSE" : "Kein Kunde gewählt"
                color: page.screen.customerLabel.text.trim().length > 0 || page.screen.cashRegisterAid
                       ? page.style.text : page.style.secondaryText
                font.pixelSize: page.style.bodySize
                lineHeight: 1.1
                elide: Text.ElideRight
                maximumLineCount: 3
                Layout.fillWidth: true
            }
            T.ActionButton {
                objectName: "chooseCustomer"
                visible: page.screen.customerLabel.text.trim().length === 0 && !page.screen.cashRegisterAid
                kind: "tonal"
                text: "Kunde wählen"
                iconName: "kunden"
                onClicked: page.screen.ShowCustomerList()
            }
        }

        // The order lines.
        Rectangle {
            color: page.style.surface
            border.color: page.style.divider
            radius: page.style.radius
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 1
                spacing: 0
                Row {
                    id: gridHeader
                    Layout.fillWidth: true
                    Repeater {
                        model: 4
                        T.Caption {
                            required property int index
                            width: page.columnWidth(index, gridHeader.width)
                            text: page.screen.lineGrid.header(index)
                            font.bold: true
                            padding: 8
                            horizontalAlignment: index === 1 ? Text.AlignLeft : Text.AlignRight
                        }
                    }
                }
                Rectangle { color: page.style.divider; Layout.fillWidth: true; Layout.preferredHeight: 1 }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ListView {
                        id: grid
                        objectName: "lineGrid"
                        anchors.fill: parent
                        clip: true
                        model: page.screen.lineGrid.rowCount
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollIndicator.vertical: ScrollIndicator {}
                        onCountChanged: positionViewAtEnd()
                        delegate: Rectangle {
                            id: line
                            required property int index
                            readonly property bool selected: page.screen.lineGrid.selectedRow === index
                            objectName: "line" + index
                            Accessible.role: Accessible.ListItem
                            // The four cells, read again whenever the grid's cells change.
                            Accessible.name: page.screen.lineGrid.rowCount > line.index
                                             ? [0, 1, 2, 3].map(column => page.screen.lineGrid.cell(line.index, column)).join(" ") : ""
                            Accessible.selected: line.selected
                            Accessible.onPressAction: page.screen.lineGridRowSelected(line.index)
                            width: ListView.view.width
                            height: 44
                            color: selected ? page.style.selected
                                 : index % 2 === 0 ? page.style.surface : page.style.tint
                            Row {
                                anchors.fill: parent
                                Repeater {
                                    model: 4
                                    Label {
                                        required property int index
                                        objectName: "cell" + line.index + "_" + index
                                        width: page.columnWidth(index, line.width)
                                        height: line.height
                                        // Read again whenever the grid's cells change.
                                        text: page.screen.lineGrid.rowCount > line.index
                                              ? page.screen.lineGrid.cell(line.index, index) : ""
                                        color: page.style.text
                                        font.pixelSize: page.style.bodySize
                                        font.bold: line.selected
                                        elide: Text.ElideRight
                                        leftPadding: 8
                                        rightPadding: 8
                                        verticalAlignment: Text.AlignVCenter
                                        horizontalAlignment: index === 1 ? Text.AlignLeft : Text.AlignRight
                                    }
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: page.screen.lineGridRowSelected(line.index)
                            }
                        }
                    }
                    Label {
                        objectName: "noLines"
                        visible: grid.count === 0
                        text: "Noch keine Positionen"
                        color: page.style.secondaryText
                        font.pixelSize: page.style.bodySize
                        anchors.centerIn: parent
                    }
                }
            }
        }

        // The sum.
        RowLayout {
            Layout.fillWidth: true
            Layout.rightMargin: page.style.gap
            Item { Layout.fillWidth: true }
            Label {
                text: page.screen.totalCaption.text
                color: page.style.secondaryText
                font.pixelSize: page.style.bodySize
            }
            Label {
                objectName: "totalEdit"
                text: page.screen.totalEdit.text + " €"
                color: page.style.text
                font.pixelSize: page.style.nameSize
                font.bold: true
                horizontalAlignment: Text.AlignRight
            }
        }

        // The line being entered.
        Row {
            id: entryRow
            Layout.fillWidth: true
            Layout.preferredHeight: childrenRect.height
            EntryField {
                id: quantityEntry
                objectName: "quantityEdit"
                caption: "Menge"
                field: page.screen.quantityEdit
                frame: page.screen.quantityFrame
                width: page.columnWidth(0, entryRow.width)
            }
            EntryField {
                id: articleEntry
                objectName: "articleEdit"
                caption: "Artikel"
                field: page.screen.articleEdit
                frame: page.screen.articleFrame
                alignRight: false
                width: page.columnWidth(1, entryRow.width)
            }
            EntryField {
                id: priceEntry
                objectName: "priceEdit"
                caption: "Preis"
                field: page.screen.priceEdit
                frame: page.screen.priceFrame
                selected: page.screen.priceSelected
                width: page.columnWidth(2, entryRow.width)
            }
            EntryField {
                objectName: "lineTotalEdit"
                caption: "Gesamt"
                field: page.screen.lineTotalEdit
                frame: page.screen.lineTotalFrame
                width: page.columnWidth(3, entryRow.width)
            }
        }

        // The keypad: three rows of five keys.
        GridLayout {
            id: keypad
            objectName: "keypad"
            columns: 5
            rowSpacing: 4
            columnSpacing: 4
            Layout.fillWidth: true
            Repeater {
                model: page.screen.keys
                Button {
                    id: key
                    required property string modelData
                    readonly property bool enterKey: modelData === "Enter"
                    readonly property bool clearKey: modelData === "löschen"
                    objectName: "key" + modelData
                    Accessible.name: modelData
                    text: modelData
                    topInset: 0
                    bottomInset: 0
                    leftInset: 0
                    rightInset: 0
                    font.pixelSize: enterKey || clearKey ? 16 : 24
                    leftPadding: 2
                    rightPadding: 2
                    font.capitalization: Font.MixedCase
                    Material.foreground: enterKey ? "white" : page.style.text
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: page.height > 700 ? 64 : 52
                    background: Rectangle {
                        radius: page.style.radius
                        color: key.enterKey ? (key.pressed ? page.style.primaryPressed : page.style.primary)
                             : key.clearKey ? (key.pressed ? page.style.tintPressed : page.style.tint)
                             : (key.pressed ? page.style.tintPressed : page.style.surface)
                        border.color: key.enterKey ? page.style.primary : page.style.tintBorder
                    }
                    onClicked: page.screen.keypadKeyPressed(modelData)
                }
            }
        }
    }

    // The entry fields' inputs, in the order of the screen's active-field numbers.
    property alias quantityField: quantityEntry.input
    property alias articleField: articleEntry.input
    property alias priceField: priceEntry.input
}
