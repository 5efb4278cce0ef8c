import QtQuick 2.15
import ".."

// Expect: TypeError: Cannot read property 'width' of null
ZrTestCase {
    id: testCase

    function test_clean() {
        verify(createTemporaryObject(clean, testCase))
    }

    function test_warns() {
        verify(createTemporaryObject(broken, testCase))
    }

    Component {
        id: clean

        Item { width: 10 }
    }

    Component {
        id: broken

        Item {
            property Item nothing: null

            width: nothing.width
        }
    }
}
