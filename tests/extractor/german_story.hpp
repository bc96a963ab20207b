// A short German story told in the third person, for the tests of what a
// German text shows: its nouns are capitalised ("Uhr", "Arbeit", "Hilfe",
// "Eile", "Angst", which the hero's "er" often follows), prepositions stand
// before them ("zu Hause", "zu Boden"), its
// narration says "sich", "gleich" and "endlich" but never "ich", and two
// people are in it: Gregor, whom pronouns follow, and Grete, who speaks.
#pragma once

#include <string_view>

namespace pelmora::extractor {

inline constexpr std::string_view kGermanStory =
    "Als Gregor an diesem Morgen erwachte, schlug die Uhr schon sieben, und er wusste sofort, dass er "
    "sich verspätet hatte. Um halb sieben Uhr hätte er aufstehen müssen, denn die Arbeit wartete nicht "
    "auf ihn. Er drehte sich langsam zur Seite und sah, dass es schon fast sieben Uhr war.\n"
    "Gregor dachte an seine Arbeit, und er fühlte sich müde. Ohne Hilfe konnte er nicht aufstehen. Er "
    "rief nach Hilfe, aber niemand kam. Endlich hörte er Schritte; die Mutter stand vor der Tür und "
    "sprach leise zu Gregor, und er antwortete ihr mit großer Mühe.\n"
    "„Gregor“, rief Grete, „willst du nicht aufmachen?“ Sie klopfte gleich noch einmal, und Grete "
    "wartete. Gregor wollte antworten, aber er konnte nur leise sprechen. In großer Eile zog er sich an "
    "die Tür heran, doch er fiel zu Boden und blieb liegen.\n"
    "Zu Hause war es still geworden. Der Vater saß am Tisch und las; die Mutter weinte leise. Grete ging "
    "zu Gregor hinein und brachte ihm Milch, und er sah sie dankbar an. Am Abend kam der Vater mit Eile "
    "nach Hause, denn er hatte Arbeit gefunden, und er sprach lange mit der Mutter.\n"
    "„Wir müssen ihm helfen“, sagte Grete, und Grete sah die Mutter an. Die Mutter nickte nur. Gregor lag"
    " still in seinem Zimmer, und er hörte alles, was sie sagten. Seit Wochen hatte er das Zimmer nicht "
    "mehr verlassen, und er sehnte sich nach Arbeit und nach der alten Zeit.\n"
    "Nach vielen Tagen öffnete Grete gleich am Morgen das Fenster. Gregor kroch langsam zu Boden und sah "
    "hinaus, und er dachte an die Stadt, an die Arbeit und an seine Reisen. Um acht Uhr ging Grete fort, "
    "und Gregor blieb allein zu Hause, bis er endlich einschlief.\n"
    "Der Vater kam spät in der Nacht zurück, und er sprach wenig. Die Mutter fragte, ob er Hilfe brauche,"
    " doch er schüttelte nur den Kopf. So vergingen die Wochen, und keiner wusste, wie es weitergehen "
    "sollte; Gregor aber wartete geduldig, und er hoffte, dass bald alles besser würde.\n"
    "Vor Angst zitterte er oft. Nachts lag er wach, und vor Angst zitterte er wieder; vor Angst zitterte er "
    "sogar am Tag, und vor Angst zitterte er, wenn die Tür ging. Vor Angst schwieg er, vor Angst schwieg er "
    "lange, und vor Angst schwieg er auch vor Grete, und vor Angst weinte er, und vor Angst betete er. Die "
    "Angst wuchs, und seine Angst ließ ihn nicht los.\n";

}  // namespace pelmora::extractor
