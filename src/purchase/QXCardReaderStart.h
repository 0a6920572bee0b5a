#pragma once

class QXVoiceCommHelper;
class QXVoiceParser;

// The start of every card-reader sequence of the purchase screens: the link is set up;
// when the reader has not passed its sample-rate test yet (the link is testing it now)
// the customer is asked to wait, else the screen's parser takes the link's rate.
class QXCardReaderStart {
public:
    static bool ready(QXVoiceCommHelper& link, QXVoiceParser& parser);
};
