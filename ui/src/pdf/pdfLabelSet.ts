// The fixed texts of one PDF report, in one language. Section labels, field
// keys, badges, tension words and pacing flags are written in capitals in the
// set itself (the document never changes their case); the other labels are in
// ordinary case. The Japanese, Korean and Chinese sets have no capitals.
export interface PdfLabelSet {
  /** Header, first line: "PELMORA", the separator "  ·  " and the report's name. */
  appLabel: string;
  /** Header meta line; "{{date}}" stands for the date text. */
  generated: string;
  /** One word after the word count and a space, the same for any number. */
  words: string;
  typeStandard: string;
  typeDeep: string;
  typeStructural: string;
  sectionOverall: string;
  /** Ends with the separator "  ·  "; the number of characters follows directly. */
  sectionCharacters: string;
  sectionTimeline: string;
  sectionPlot: string;
  sectionContinuity: string;
  sectionDialogue: string;
  sectionShowTell: string;
  sectionOnTheNose: string;
  sectionPacing: string;
  sectionThematic: string;
  sectionDeadWeight: string;
  sectionPovBreaks: string;
  fieldStructure: string;
  fieldPacing: string;
  fieldNotes: string;
  fieldGaps: string;
  fieldConsistency: string;
  fieldRelationships: string;
  fieldIssue: string;
  fieldSuggestion: string;
  fieldScene: string;
  fieldVoice: string;
  fieldSamples: string;
  fieldKeyChapters: string;
  badgeResolved: string;
  badgeOpen: string;
  /** Followed by a space and the value. */
  threadIntroduced: string;
  /** Followed by a space and the value. */
  threadResolved: string;
  tensionHigh: string;
  tensionMedium: string;
  tensionLow: string;
  pacingSag: string;
  pacingRush: string;
  presenceDominant: string;
  presenceSecondary: string;
  presenceMinor: string;
  noneFound: string;
}
