// The chain menu's operations on picked parts of one or more chains: prefixes and suffixes,
// extension lines, leaders and symbols (SetDimExtOptions), appended texts, manual values, and
// the segment preview.
#pragma once

// Items 32852 ... 32861, 32882 and 32884.
void SetDimExtOptions(int item);
// "Zusatz-Maßtext" -> "eingeben" (32813) and "entfernen" (32814).
void AppendingTextSet();
void AppendingTextRemove();
// "Maßzahl ändern" (32802) and "Maßzahländerung zurück" (32803).
void ChangeSegmentValues();
void ResetSegmentValues();
// "Abschnitt zeigen" (32812).
void SegmentPreview();
