// One card per analysed character, in the service's order; a card moves whole
// to the next page rather than split (unless it could fill a page itself, when
// its last row goes on with its bottom edge).
import { Text, View } from '@react-pdf/renderer';
import type { CharacterAnalysis } from '../report/reportSections';
import { keepsWhole } from './keepsWhole';
import type { PdfLabelSet } from './pdfLabelSet';
import { kCardEnd, pdfStyles } from './pdfStyles';
import { characterMetaLine } from './reportTexts';

const cardTexts = (character: CharacterAnalysis) => [
  character.name,
  character.arc_summary,
  character.consistency_notes,
  ...character.key_relationships,
];

const roomAfter = (lastInCard: boolean) => (lastInCard ? kCardEnd : 0);

export function CharacterCards({ chars, strings }: { chars: CharacterAnalysis[]; strings: PdfLabelSet }) {
  return chars.map((character, index) => {
    const hasConsistency = character.consistency_notes !== '';
    const hasRelationships = character.key_relationships.length > 0;
    return (
      <View key={index} style={pdfStyles.charCard} wrap={!keepsWhole(cardTexts(character))}>
        <Text style={pdfStyles.charName}>{character.name}</Text>
        <Text style={pdfStyles.charMeta}>{characterMetaLine(character)}</Text>
        <View style={pdfStyles.charArcWrap} minPresenceAhead={roomAfter(!hasConsistency && !hasRelationships)}>
          <Text style={pdfStyles.charArc}>{character.arc_summary}</Text>
        </View>
        {hasConsistency && (
          <>
            <Text style={pdfStyles.charDetailKey}>{strings.fieldConsistency}</Text>
            <Text style={pdfStyles.charDetailValue} minPresenceAhead={roomAfter(!hasRelationships)}>
              {character.consistency_notes}
            </Text>
          </>
        )}
        {hasRelationships && (
          <>
            <Text style={pdfStyles.charDetailKey}>{strings.fieldRelationships}</Text>
            <View style={pdfStyles.relRow} wrap={!keepsWhole(character.key_relationships)} minPresenceAhead={kCardEnd}>
              {character.key_relationships.map((relationship, tagIndex) => (
                <Text key={tagIndex} style={pdfStyles.relTag}>
                  {relationship}
                </Text>
              ))}
            </View>
          </>
        )}
      </View>
    );
  });
}
