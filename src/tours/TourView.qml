import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Delivery tour list: the tour choice and its stops beside the delivery card
// (landscape) or in a drawer over it (portrait). The card puts what the driver needs
// at the door first: the address with the route, "erledigt", the invoice with the
// payment, then the lines, the route description, the contacts and the note.
Page {
    id: page
    required property T.TourScreen screen

    readonly property T.Style style: T.Style {}
    readonly property bool docked: screen.sidePanel.docked
    // The drawer may show: portrait, and this screen open and in front.
    readonly property bool open: !docked && visible && screen.shown
    readonly property bool hasCard: screen.cardId > 0
    readonly property int valueSize: screen.fontSize > 0 ? screen.fontSize : 12
    // The same size for controls whose style sets theirs in pixels.
    readonly property int valuePixels: Math.round(valueSize * 4 / 3)
    // The invoice block's four lines: number, date, amount, parcels.
    readonly property var invoiceLines: screen.invoiceLabel.text.split("\r\n")

    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        // Taller where a large font size needs it.
        height: Math.max(56, headerTitle.implicitHeight + 8)
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderButton {
                objectName: "listButton"
                visible: !page.docked
                iconName: "menu"
                accessibleName: "Liste"
                onClicked: page.screen.showList()
            }
            T.HeaderTitle {
                id: headerTitle
                objectName: "header"
                text: page.screen.Header.text
                // The settings' font size, three points up as a title: 20 px at the default.
                pointSize: page.screen.Header.fontSize > 0 ? page.screen.Header.fontSize + 3 : 0
                subtitle: page.screen.tour.text.length > 0 ? page.screen.captions[0].text + " " + page.screen.tour.text : ""
                Layout.leftMargin: page.docked ? 16 : 4
            }
            T.HeaderButton {
                objectName: "saveButton"
                // Not the tick of "erledigt": saving the note leaves the stop open.
                iconName: "disk"
                accessibleName: "Speichern"
                enabled: page.hasCard && (page.screen.noteWritable || page.screen.paymentWritable)
                onClicked: page.screen.saveNoteAndPayment()
            }
            T.HeaderButton {
                objectName: "closeButton"
                iconName: "close"
                accessibleName: "Schließen"
                onClicked: page.screen.closeScreen()
            }
        }
    }

    // The side list; one instance lives either in the docked panel or in the drawer.
    Component {
        id: stopList
        Rectangle {
            color: page.style.surface
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Layout.margins: 12
                    T.Caption { text: page.screen.captions[0].text }
                    T.ChoiceField {
                        objectName: "tour"
                        Accessible.name: page.screen.captions[0].text
                        model: page.screen.tour.items
                        currentIndex: page.screen.tour.itemIndex
                        font.pixelSize: page.valuePixels
                        Layout.fillWidth: true
                        onActivated: index => page.screen.tourChange(index)
                        onActiveFocusChanged: if (!activeFocus) page.screen.WriteTourSetting()
                    }
                }
                T.SearchField {
                    objectName: "search"
                    box: page.screen.orderList.searchBox
                    Layout.fillWidth: true
                    Layout.preferredHeight: page.screen.orderList.searchBox.height
                    onEntered: page.screen.orderList.searchBox.Enter()
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ListView {
                        id: list
                        objectName: "stopList"
                        anchors.fill: parent
                        visible: page.screen.orderList.visible
                        model: page.screen.orderList.items
                        clip: true
                        cacheBuffer: 0
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollIndicator.vertical: ScrollIndicator {}
                        // The next open stop is in view whenever the list is filled:
                        // after "erledigt" the driver need not scroll for it.
                        function showNextStop() {
                            const row = page.screen.nextStopRow()
                            if (row >= 0)
                                positionViewAtIndex(row, ListView.Center)
                        }
                        Component.onCompleted: showNextStop()
                        Connections {
                            target: page.screen
                            function onListChanged() { list.showNextStop() }
                        }
                        delegate: Rectangle {
                            id: row
                            required property int index
                            required property string text
                            required property string detail
                            required property string picture
                            required property int tag
                            readonly property bool current: tag === page.screen.cardId
                            readonly property bool delivered: picture.length > 0
                            readonly property bool next: tag === page.screen.nextStop
                            objectName: "stop" + index
                            Accessible.role: Accessible.ListItem
                            Accessible.name: [row.text, row.detail, row.delivered ? "erledigt" : "", row.next ? "nächster Halt" : ""]
                                             .filter(part => part.length > 0).join(", ")
                            Accessible.selected: row.current
                            Accessible.onPressAction: page.screen.orderListItemClicked(row.tag)
                            width: ListView.view.width
                            height: page.screen.orderList.itemHeight
                            color: tap.pressed ? page.style.tintPressed
                                 : current ? page.style.selected
                                 : index % 2 === 0 ? page.style.surface : page.style.tint
                            Rectangle {
                                visible: row.current || row.next
                                width: 4
                                color: page.style.primary
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.bottom: parent.bottom
                            }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                spacing: 8
                                Item {
                                    Layout.preferredWidth: 24
                                    Layout.preferredHeight: 24
                                    Image {
                                        objectName: "deliveredMark"
                                        visible: row.delivered
                                        anchors.fill: parent
                                        source: row.delivered ? page.style.iconPath + row.picture + ".svg" : ""
                                        sourceSize.width: 24
                                        sourceSize.height: 24
                                    }
                                }
                                ColumnLayout {
                                    spacing: 0
                                    Layout.fillWidth: true
                                    Label {
                                        text: row.text
                                        color: row.delivered ? page.style.secondaryText : page.style.text
                                        font.pixelSize: 16
                                        font.bold: row.current || row.next
                                        elide: Text.ElideRight
                                        Layout.fillWidth: true
                                    }
                                    Label {
                                        visible: row.detail.length > 0
                                        text: row.detail
                                        font.pixelSize: 13
                                        color: page.style.secondaryText
                                        elide: Text.ElideRight
                                        Layout.fillWidth: true
                                    }
                                }
                                Rectangle {
                                    objectName: "nextStopMark"
                                    visible: row.next
                                    radius: height / 2
                                    color: page.style.primary
                                    implicitWidth: nextText.implicitWidth + 16
                                    implicitHeight: nextText.implicitHeight + 6
                                    Label {
                                        id: nextText
                                        anchors.centerIn: parent
                                        text: "nächster Halt"
                                        color: page.style.primaryText
                                        font.pixelSize: 12
                                        font.bold: true
                                    }
                                }
                            }
                            MouseArea {
                                id: tap
                                anchors.fill: parent
                                onClicked: page.screen.orderListItemClicked(row.tag)
                            }
                        }
                    }
                    Label {
                        objectName: "noStops"
                        visible: list.count === 0
                        text: page.screen.orderList.searchBox.text.length > 0 ? "Keine Treffer" : "Keine Lieferungen"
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
            sourceComponent: stopList
        }
        Rectangle {
            width: 1
            color: page.style.divider
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
        }
    }

    // Portrait: the list slides over the card and follows the side panel's state while
    // this screen is the one in front.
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
            sourceComponent: stopList
        }
    }

    // A caption above its value, the value's actions to the right of both. Built from
    // positioners, so a value that wraps always gets the height it needs.
    component Field: Item {
        id: field
        property alias caption: captionLabel.text
        property string text
        property bool wrap: false
        property bool bold: false
        property int pointSize: page.valueSize
        property string valueName
        default property alias actions: actionRow.children
        width: parent ? parent.width : 0
        height: Math.max(textColumn.height, actionRow.height)
        Column {
            id: textColumn
            anchors.left: parent.left
            anchors.right: actionRow.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            T.Caption {
                id: captionLabel
                width: parent.width
            }
            Label {
                objectName: field.valueName
                width: parent.width
                text: field.text
                color: page.style.text
                font.pointSize: field.pointSize
                font.bold: field.bold
                wrapMode: field.wrap ? Text.Wrap : Text.NoWrap
                elide: field.wrap ? Text.ElideNone : Text.ElideRight
            }
        }
        Row {
            id: actionRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Flickable {
        id: card
        objectName: "card"
        readonly property bool wide: width >= page.style.wideWidth
        anchors.left: dockedPanel.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: cardContent.height + 2 * page.style.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: cardContent
            x: page.style.margin
            y: page.style.margin
            width: card.width - 2 * page.style.margin
            spacing: 16

            Item {
                visible: !page.hasCard
                width: 1
                height: 32
            }
            T.EmptyState {
                objectName: "noTours"
                visible: !page.screen.toursRead
                width: parent.width
                iconName: "tour"
                text: "Noch keine Touren – Daten übertragen"
                actionText: "Daten übertragen"
                actionIcon: "uebertragen"
                onAction: page.screen.OpenDataTransfer()
            }
            T.EmptyState {
                objectName: "noDelivery"
                visible: page.screen.toursRead && !page.hasCard
                width: parent.width
                iconName: "tour"
                text: "Eine Lieferung aus der Liste wählen"
                actionText: page.docked ? "" : "Lieferungen"
                actionIcon: "menu"
                onAction: page.screen.showList()
            }

            // Two columns on wide windows, one below the other otherwise.
            Item {
                visible: page.hasCard
                width: parent.width
                height: card.wide ? Math.max(doorColumn.height, contactColumn.height)
                                  : doorColumn.height + 24 + contactColumn.height

                // At the door: where, done, what and how paid.
                Column {
                    id: doorColumn
                    width: card.wide ? (parent.width - 32) / 2 : parent.width
                    spacing: 12

                    Field {
                        caption: page.screen.captions[1].text
                        text: page.screen.addressLabel.text.replace("\r\n", "\n")
                        valueName: "addressLabel"
                        wrap: true
                        bold: true
                        pointSize: page.valueSize + 2
                        T.LinkButton {
                            objectName: "route"
                            iconName: "route"
                            accessibleName: "Route"
                            width: 48
                            height: 48
                            value: page.screen.addressLabel.text.replace("\r\n", "")
                            onClicked: page.screen.showRoute()
                        }
                    }
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        T.ActionButton {
                            objectName: "deliveredButton"
                            text: page.screen.deliveredButton.text
                            iconName: "check"
                            horizontalPadding: 12
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.preferredHeight: 56
                            onClicked: page.screen.markDelivered()
                        }
                        T.ActionButton {
                            objectName: "resetButton"
                            kind: "tonal"
                            text: page.screen.resetButton.text
                            iconName: "undo"
                            horizontalPadding: 12
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.preferredHeight: 56
                            onClicked: page.screen.resetDelivery()
                        }
                    }
                    Rectangle {
                        objectName: "deliveredState"
                        visible: page.screen.cardDelivered
                        width: parent.width
                        height: 36
                        color: page.style.selected
                        radius: page.style.radius
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                source: page.style.iconPath + "check.svg"
                                sourceSize.width: 20
                                sourceSize.height: 20
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: page.screen.deliveredButton.text
                                color: page.style.primary
                                font.pixelSize: 15
                                font.bold: true
                            }
                        }
                    }

                    Rectangle {
                        objectName: "invoice"
                        width: parent.width
                        height: Math.max(invoiceLines.height, paymentRow.height) + 24
                        color: page.style.tint
                        radius: page.style.radius
                        border.color: page.style.tintBorder
                        Column {
                            id: invoiceLines
                            x: 12
                            y: 12
                            width: parent.width - 36 - paymentRow.width
                            spacing: 2
                            T.Caption {
                                width: parent.width
                                text: page.screen.captions[2].text
                            }
                            Repeater {
                                model: 4
                                Label {
                                    required property int index
                                    readonly property string line: page.invoiceLines[index] || ""
                                    objectName: "invoiceLabel" + index
                                    width: parent.width
                                    // Number, date, amount (as money), parcels.
                                    text: index === 2 ? page.style.money(line) : line
                                    color: page.style.text
                                    font.pointSize: page.valueSize
                                    font.bold: index === 0 || index === 2
                                    elide: Text.ElideRight
                                }
                            }
                        }
                        Row {
                            id: paymentRow
                            x: parent.width - width - 12
                            y: 12
                            // A payment chosen by mistake goes back to none.
                            T.LinkButton {
                                objectName: "clearPayment"
                                accessibleName: "Zahlung zurücksetzen"
                                visible: page.screen.paymentClearable
                                iconName: "clear"
                                value: page.screen.paymentChoice.text
                                width: 48
                                height: 48
                                anchors.verticalCenter: parent.verticalCenter
                                onClicked: page.screen.ClearPayment()
                            }
                            T.ChoiceField {
                                id: paymentChoice
                                objectName: "paymentChoice"
                                Accessible.name: "Zahlung"
                                width: 150
                                enabled: page.screen.paymentWritable
                                model: page.screen.paymentChoice.items
                                currentIndex: page.screen.paymentChoice.itemIndex
                                font.pixelSize: page.valuePixels
                                onActivated: index => page.screen.paymentChoice.itemIndex = index
                            }
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 4
                        T.Caption {
                            width: parent.width
                            text: page.screen.captions[3].text
                        }
                        Column {
                            objectName: "orderLinesMemo"
                            width: parent.width
                            Repeater {
                                model: page.screen.orderLinesMemo.lines
                                Rectangle {
                                    required property int index
                                    required property string modelData
                                    width: parent ? parent.width : 0
                                    height: lineText.implicitHeight + 12
                                    color: index % 2 === 0 ? page.style.surface : page.style.tint
                                    Label {
                                        id: lineText
                                        x: 8
                                        width: parent.width - 16
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: parent.modelData
                                        color: page.style.text
                                        font.pixelSize: 16
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }

                // Who and how to reach them, how to get there, what to note.
                Column {
                    id: contactColumn
                    x: card.wide ? doorColumn.width + 32 : 0
                    y: card.wide ? 0 : doorColumn.height + 24
                    width: doorColumn.width
                    spacing: 8

                    Column {
                        visible: page.screen.directionsMemo.visible
                        width: parent.width
                        spacing: 1
                        bottomPadding: 8
                        T.Caption {
                            width: parent.width
                            text: page.screen.captions[4].text
                        }
                        Label {
                            objectName: "directionsMemo"
                            width: parent.width
                            text: page.screen.directionsMemo.text
                            color: page.style.text
                            font.pointSize: page.valueSize
                            wrapMode: Text.Wrap
                        }
                    }
                    Field {
                        caption: page.screen.captions[5].text
                        text: page.screen.phoneLabel.text
                        T.LinkButton {
                            objectName: "dialTel"
                            iconName: "call"
                            accessibleName: "Anrufen: " + page.screen.captions[5].text
                            width: 48
                            height: 48
                            value: page.screen.phoneLabel.text
                            onClicked: page.screen.dialPhone()
                        }
                    }
                    Field {
                        caption: page.screen.captions[6].text
                        text: page.screen.mobileLabel.text
                        T.LinkButton {
                            objectName: "dialMobile"
                            iconName: "call"
                            accessibleName: "Anrufen: " + page.screen.captions[6].text
                            width: 48
                            height: 48
                            value: page.screen.mobileLabel.text
                            onClicked: page.screen.dialMobile()
                        }
                        T.LinkButton {
                            objectName: "textMobile"
                            iconName: "sms"
                            accessibleName: "SMS senden"
                            width: 48
                            height: 48
                            value: page.screen.mobileLabel.text
                            onClicked: page.screen.textMobile()
                        }
                    }
                    Field {
                        caption: page.screen.captions[7].text
                        text: page.screen.phone2Label.text
                        T.LinkButton {
                            objectName: "dialTel2"
                            iconName: "call"
                            accessibleName: "Anrufen: " + page.screen.captions[7].text
                            width: 48
                            height: 48
                            value: page.screen.phone2Label.text
                            onClicked: page.screen.dialPhone2()
                        }
                    }
                    Field {
                        caption: page.screen.captions[8].text
                        text: page.screen.emailLabel.text
                        T.LinkButton {
                            objectName: "mail"
                            iconName: "mail"
                            accessibleName: "E-Mail schreiben"
                            width: 48
                            height: 48
                            value: page.screen.emailLabel.text
                            onClicked: page.screen.sendMail()
                        }
                    }
                    T.Caption {
                        width: parent.width
                        topPadding: 8
                        text: page.screen.captions[9].text
                    }
                    TextArea {
                        id: note
                        objectName: "noteMemo"
                        enabled: page.screen.noteWritable
                        Accessible.name: page.screen.captions[9].text
                        width: parent.width
                        height: Math.max(96, implicitHeight)
                        text: page.screen.noteMemo.text
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: page.valuePixels
                        color: page.style.text
                        topPadding: 10
                        bottomPadding: 10
                        leftPadding: 12
                        rightPadding: 12
                        background: Rectangle {
                            color: page.style.surface
                            radius: 4
                            border.color: note.activeFocus ? page.style.primary : "#bdbdbd"
                            border.width: note.activeFocus ? 2 : 1
                        }
                        onTextChanged: if (text !== page.screen.noteMemo.text) page.screen.noteMemo.text = text
                    }
                }
            }
        }
    }
}
