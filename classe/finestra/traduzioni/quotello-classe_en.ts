<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Classe</name>
    <message>
        <source>Il livello va da 1 a 4.</source>
        <translation>The level goes from 1 to 4.</translation>
    </message>
    <message>
        <source>Il tipo di esercizio è numero, segno o misto.</source>
        <translation>The kind of exercise is number, sign or mixed.</translation>
    </message>
    <message>
        <source>Gli esercizi di una scheda sono 4, 8 o 12.</source>
        <translation>A sheet has 4, 8 or 12 exercises.</translation>
    </message>
    <message>
        <source>Le operazioni di un esercizio sono 5 o 10.</source>
        <translation>An exercise has 5 or 10 operations.</translation>
    </message>
    <message>
        <source>Le copie vanno da 1 a %1.</source>
        <translation>The copies go from 1 to %1.</translation>
    </message>
    <message>
        <source>Il codice è vuoto: scrivi gli 8 caratteri stampati a piè di pagina.</source>
        <translation>The code is empty: type the 8 characters printed at the foot of the page.</translation>
    </message>
    <message>
        <source>Il codice «%1» contiene «%2», che nei codici non c&apos;è: i codici non usano 0, O, 1, I e L.</source>
        <translation>The code “%1” contains “%2”, which codes do not have: codes do not use 0, O, 1, I and L.</translation>
    </message>
    <message>
        <source>Il codice «%1» contiene «%2», che nei codici non c&apos;è.</source>
        <translation>The code “%1” contains “%2”, which codes do not have.</translation>
    </message>
    <message>
        <source>Il codice «%1» ha %2 caratteri: un codice ne ha 8, come ABCD-EFGH.</source>
        <translation>The code “%1” has %2 characters: a code has 8, like ABCD-EFGH.</translation>
    </message>
    <message>
        <source>Il codice «%1» non è giusto: forse un carattere è sbagliato o due sono scambiati. Controllalo sulla pagina.</source>
        <translation>The code “%1” is not right: a character may be wrong, or two swapped. Check it on the page.</translation>
    </message>
    <message>
        <source>Il codice «%1» non è stato scritto da questa versione di Quotello.</source>
        <translation>The code “%1” was not written by this version of Quotello.</translation>
    </message>
</context>
<context>
    <name>Documento</name>
    <message>
        <source>Soluzioni per docenti stampate con Quotello</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOLUZIONI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codice %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagina %1 di %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessun alunno: il documento non ha pagine.</source>
        <translation>No pupils: the document has no pages.</translation>
    </message>
    <message>
        <source>Il carattere «%1» non è installato o non ha la spaziatura fissa.</source>
        <translation>The face “%1” is not installed or is not fixed-pitch.</translation>
    </message>
    <message>
        <source>Non riesco a disegnare le pagine su questo dispositivo.</source>
        <translation>The pages cannot be drawn on this device.</translation>
    </message>
    <message>
        <source>Non riesco a cominciare una nuova pagina.</source>
        <translation>A new page cannot be started.</translation>
    </message>
    <message>
        <source>Non riesco a finire le pagine.</source>
        <translation>The pages cannot be finished.</translation>
    </message>
    <message>
        <source>«%1» è una cartella: scrivi il nome del file PDF.</source>
        <translation>“%1” is a folder: type the name of the PDF file.</translation>
    </message>
    <message>
        <source>La cartella «%1» non esiste: il PDF non è stato salvato.</source>
        <translation>The folder “%1” does not exist: the PDF was not saved.</translation>
    </message>
    <message>
        <source>Non hai il permesso di scrivere nella cartella «%1»: il PDF non è stato salvato.</source>
        <translation>You may not write into the folder “%1”: the PDF was not saved.</translation>
    </message>
    <message>
        <source>Non riesco a creare il file «%1»: il PDF non è stato salvato.</source>
        <translation>The file “%1” cannot be created: the PDF was not saved.</translation>
    </message>
    <message>
        <source>Quotello - schede per la classe</source>
        <translation type="unfinished">Quotello - sheets for the class</translation>
    </message>
    <message>
        <source>Non riesco a scrivere il file «%1» (il disco è pieno?): il PDF non è stato salvato.</source>
        <translation>The file “%1” cannot be written (is the disk full?): the PDF was not saved.</translation>
    </message>
    <message>
        <source>«%1» esiste già e non è un PDF di Quotello: non lo sovrascrivo. Scegli un altro nome per il PDF.</source>
        <translation>“%1” already exists and is not a Quotello PDF: it is not overwritten. Choose another name for the PDF.</translation>
    </message>
</context>
<context>
    <name>Elenco</name>
    <message>
        <source>Il file è un foglio di calcolo o un documento, non un testo: salvalo come CSV o come testo (un nome per riga) e aprilo di nuovo.</source>
        <translation>The file is a spreadsheet or a document, not text: save it as CSV or as text (one name a line) and open it again.</translation>
    </message>
    <message>
        <source>Il file non è un elenco di nomi: contiene dati binari. Scegli un file di testo o CSV, un nome per riga.</source>
        <translation>The file is not a list of names: it holds binary data. Choose a text or CSV file, one name a line.</translation>
    </message>
    <message>
        <source>L&apos;elenco è vuoto: non contiene nessun nome.</source>
        <translation>The list is empty: it holds no name.</translation>
    </message>
    <message>
        <source>Il nome alla riga %1 ha %2 caratteri: un nome ne può avere al massimo %3.</source>
        <translation>The name on line %1 has %2 characters: a name may have %3 at most.</translation>
    </message>
    <message>
        <source>L&apos;elenco contiene %1 nomi: %2</source>
        <translation>The list holds %1 names: %2</translation>
    </message>
    <message>
        <source>«%1» è nell&apos;elenco %2 volte: sulle schede diventa %3.</source>
        <translation>“%1” is in the list %2 times: on the sheets it becomes %3.</translation>
    </message>
    <message>
        <source>una classe ha almeno un alunno.</source>
        <translation>a class has at least one pupil.</translation>
    </message>
    <message>
        <source>una classe ne ha al massimo %1. Dividi l&apos;elenco per classi.</source>
        <translation>a class has %1 at most. Split the list by class.</translation>
    </message>
    <message>
        <source>Il file è troppo grande per un elenco di classe: scegli un file di testo o CSV con un nome per riga.</source>
        <translation>The file is too large for a class list: choose a text or CSV file with one name a line.</translation>
    </message>
    <message>
        <source>Il file «%1» non esiste.</source>
        <translation>The file “%1” does not exist.</translation>
    </message>
    <message>
        <source>«%1» è una cartella, non un elenco di nomi.</source>
        <translation>“%1” is a folder, not a list of names.</translation>
    </message>
    <message>
        <source>Non riesco a leggere il file «%1»: %2</source>
        <translation>The file “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>non hai il permesso di leggerlo.</source>
        <translation>you may not read it.</translation>
    </message>
    <message>
        <source>il sistema non lo permette.</source>
        <translation>the system does not allow it.</translation>
    </message>
    <message>
        <source>Non riesco a leggere il file «%1»: la lettura si è interrotta.</source>
        <translation>The file “%1” cannot be read: the reading broke off.</translation>
    </message>
    <message>
        <source>La colonna %1 non c&apos;è: le righe dell&apos;elenco ne hanno al massimo %2.</source>
        <translation>There is no column %1: the list&apos;s rows have %2 at most.</translation>
    </message>
</context>
<context>
    <name>quotello::DialogoStampa</name>
    <message>
        <source>Stampa le schede</source>
        <translation>Print the sheets</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>A3</source>
        <translation>A3</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Solo fronte</source>
        <translation>One-sided</translation>
    </message>
    <message>
        <source>Fronte e retro, lato lungo</source>
        <translation>Two-sided, long edge</translation>
    </message>
    <message>
        <source>Fronte e retro, lato corto</source>
        <translation>Two-sided, short edge</translation>
    </message>
    <message>
        <source>S&amp;tampante:</source>
        <translation>&amp;Printer:</translation>
    </message>
    <message>
        <source>&amp;Copie di ogni scheda:</source>
        <translation>&amp;Copies of each sheet:</translation>
    </message>
    <message>
        <source>C&amp;arta:</source>
        <translation>P&amp;aper:</translation>
    </message>
    <message>
        <source>&amp;Fronte e retro:</source>
        <translation>&amp;Two-sided:</translation>
    </message>
    <message>
        <source>&amp;Stampa</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Riprova</source>
        <translation>T&amp;ry again</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ricerca delle stampanti...</source>
        <translation>Looking for printers...</translation>
    </message>
    <message>
        <source>Il servizio di stampa non risponde. Controlla che sia attivo e riprova.</source>
        <translation>The print service does not answer. Check that it is running and try again.</translation>
    </message>
    <message>
        <source>Nessuna stampante installata. Aggiungine una nelle impostazioni del sistema, oppure salva le schede in PDF.</source>
        <translation>No printer is installed. Add one in the system&apos;s settings, or save the sheets as PDF.</translation>
    </message>
    <message>
        <source>A5</source>
        <translation>A5</translation>
    </message>
    <message>
        <source>Ogni scheda comincia su un foglio suo, con il retro bianco dove serve</source>
        <translation>Each sheet starts on a piece of paper of its own, with a blank back where needed</translation>
    </message>
</context>
<context>
    <name>quotello::FinestraClasse</name>
    <message>
        <source>Quotello - schede per la classe</source>
        <translation>Quotello - sheets for the class</translation>
    </message>
    <message>
        <source>Salva le schede in PDF</source>
        <translation>Save the sheets as PDF</translation>
    </message>
    <message>
        <source>Documenti PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Apri l&apos;elenco della classe</source>
        <translation>Open the class list</translation>
    </message>
    <message>
        <source>Elenchi di nomi (*.txt *.csv);;Tutti i file (*)</source>
        <translation>Lists of names (*.txt *.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Schede</source>
        <translation>Sheets</translation>
    </message>
    <message>
        <source>Livello %1: %2</source>
        <translation>Level %1: %2</translation>
    </message>
    <message>
        <source>Tipo di eserci&amp;zio:</source>
        <translation>&amp;Kind of exercise:</translation>
    </message>
    <message>
        <source>&amp;Livello:</source>
        <translation>&amp;Level:</translation>
    </message>
    <message>
        <source>&amp;Esercizi per scheda:</source>
        <translation>&amp;Exercises per sheet:</translation>
    </message>
    <message>
        <source>&amp;Operazioni per esercizio:</source>
        <translation>&amp;Operations per exercise:</translation>
    </message>
    <message>
        <source>Classe</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>&amp;Numero di alunni:</source>
        <translation>&amp;Number of pupils:</translation>
    </message>
    <message>
        <source>Numero di alunni</source>
        <translation>Number of pupils</translation>
    </message>
    <message>
        <source>Nomi degli &amp;alunni, uno per riga:</source>
        <translation>N&amp;ames of the pupils, one a line:</translation>
    </message>
    <message>
        <source>Nomi degli alunni</source>
        <translation>Names of the pupils</translation>
    </message>
    <message>
        <source>Un nome per riga; le righe vuote non contano.</source>
        <translation>One name a line; blank lines do not count.</translation>
    </message>
    <message>
        <source>Scrivi o incolla i nomi, uno per riga</source>
        <translation>Type or paste the names, one a line</translation>
    </message>
    <message>
        <source>Apr&amp;i elenco...</source>
        <translation>Open l&amp;ist...</translation>
    </message>
    <message>
        <source>Apre un elenco di nomi da un file di testo o CSV</source>
        <translation>Opens a list of names from a text or CSV file</translation>
    </message>
    <message>
        <source>Opzioni</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Nessuna operazione &amp;ripetuta nella stessa scheda</source>
        <translation>No operation &amp;repeated on a sheet</translation>
    </message>
    <message>
        <source>Niente divisioni per &amp;1 né di un numero per se stesso</source>
        <translation>No division by &amp;1 nor of a number by itself</translation>
    </message>
    <message>
        <source>Caratteri &amp;grandi</source>
        <translation>Lar&amp;ge print</translation>
    </message>
    <message>
        <source>dopo la scheda di ogni alunno</source>
        <translation>after each pupil&apos;s sheet</translation>
    </message>
    <message>
        <source>tutte alla fine</source>
        <translation>all at the end</translation>
    </message>
    <message>
        <source>&amp;Carattere:</source>
        <translation>Fa&amp;ce:</translation>
    </message>
    <message>
        <source>Schede delle &amp;soluzioni:</source>
        <translation>Answer ke&amp;ys:</translation>
    </message>
    <message>
        <source>Ristampa</source>
        <translation>Print again</translation>
    </message>
    <message>
        <source>Il codice stampato in fondo a una pagina: ridà la stessa scheda</source>
        <translation>The code printed at the foot of a page: gives the same sheet again</translation>
    </message>
    <message>
        <source>&amp;Usa il codice</source>
        <translation>&amp;Use the code</translation>
    </message>
    <message>
        <source>&amp;Torna alla classe</source>
        <translation>Back to the &amp;whole class</translation>
    </message>
    <message>
        <source>Nuove sc&amp;hede</source>
        <translation>New s&amp;heets</translation>
    </message>
    <message>
        <source>Schede diverse per gli stessi alunni</source>
        <translation>Different sheets for the same pupils</translation>
    </message>
    <message>
        <source>Co&amp;dice della pagina:</source>
        <translation>Co&amp;de of the page:</translation>
    </message>
    <message>
        <source>Anteprima delle pagine</source>
        <translation>Preview of the pages</translation>
    </message>
    <message>
        <source>Ogni pagina come sarà stampata</source>
        <translation>Every page as it will be printed</translation>
    </message>
    <message>
        <source>Salva &amp;PDF...</source>
        <translation>&amp;Save as PDF...</translation>
    </message>
    <message>
        <source>Sta&amp;mpa...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Apri elenco...</source>
        <translation>&amp;Open list...</translation>
    </message>
    <message>
        <source>S&amp;tampa...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Vista</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Pagina &amp;intera</source>
        <translation>&amp;Whole page</translation>
    </message>
    <message>
        <source>&amp;Larghezza della pagina</source>
        <translation>Page &amp;width</translation>
    </message>
    <message>
        <source>&amp;Ingrandisci</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>&amp;Riduci</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>Il codice è stato messo da parte: l&apos;anteprima mostra di nuovo la classe.</source>
        <translation>The code was set aside: the preview shows the class again.</translation>
    </message>
    <message>
        <source>Scrivi i nomi degli alunni, uno per riga, o apri un elenco; oppure scegli un numero di alunni.</source>
        <translation>Type the pupils&apos; names, one a line, or open a list; or choose a number of pupils.</translation>
    </message>
    <message>
        <source>Le schede non si possono preparare con queste scelte.</source>
        <translation>The sheets cannot be made with these choices.</translation>
    </message>
    <message>
        <source>Scrivi il codice stampato in fondo alla pagina.</source>
        <translation>Type the code printed at the foot of the page.</translation>
    </message>
    <message>
        <source>Il codice %1 non è valido.</source>
        <translation>The code %1 is not valid.</translation>
    </message>
    <message>
        <source>L&apos;anteprima mostra la scheda del codice %1 e le sue soluzioni.</source>
        <translation>The preview shows the sheet of code %1 and its answers.</translation>
    </message>
    <message>
        <source>L&apos;elenco «%1» non si può usare: %2</source>
        <translation>The list “%1” cannot be used: %2</translation>
    </message>
    <message>
        <source>Salvataggio di %1...</source>
        <translation>Saving %1...</translation>
    </message>
    <message>
        <source>errore sconosciuto</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Schede salvate in %1</source>
        <translation>Sheets saved in %1</translation>
    </message>
    <message>
        <source>Il PDF non è stato salvato in «%1».
%2
Le scelte e i nomi sono rimasti come erano: prova un&apos;altra cartella.</source>
        <translation>The PDF was not saved in “%1”.
%2
The choices and the names are as they were: try another folder.</translation>
    </message>
    <message>
        <source>Problema di stampa nella stampante «%1»: le schede non usciranno. Stampale di nuovo.</source>
        <translation>Printing problem on the printer “%1”: the sheets will not come out. Print them again.</translation>
    </message>
    <message>
        <source>1 pagina</source>
        <translation>1 page</translation>
    </message>
    <message>
        <source>%1 pagine</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>Scheda del codice %1: %2</source>
        <translation>Sheet of code %1: %2</translation>
    </message>
    <message>
        <source>1 alunno</source>
        <translation>1 pupil</translation>
    </message>
    <message>
        <source>%1 alunni</source>
        <translation>%1 pupils</translation>
    </message>
    <message>
        <source>Pagine per la stampa fronte e retro (retro &amp;bianchi dove servono)</source>
        <translation>Pages for two-sided printing (&amp;blank backs where needed)</translation>
    </message>
    <message>
        <source>Ogni scheda e ogni soluzione comincia su un foglio suo: nessun foglio ha sul retro la scheda di un altro alunno o le soluzioni</source>
        <translation>Each sheet and each answer key starts on a piece of paper of its own: no paper has another pupil&apos;s sheet or the answers on its back</translation>
    </message>
    <message>
        <source>Consegna delle schede alla stampante %1...</source>
        <translation>Handing the sheets over to the printer %1...</translation>
    </message>
    <message>
        <source>Schede consegnate alla stampante %1</source>
        <translation>Sheets handed over to the printer %1</translation>
    </message>
    <message>
        <source>Consegna delle schede alla stampante in corso: la finestra si chiude appena è finita (al massimo %1 secondi).</source>
        <translation>Handing the sheets over to the printer: the window closes as soon as that is done (at most %1 seconds).</translation>
    </message>
    <message>
        <source>Consegna delle schede alla stampante in corso: la finestra si chiude appena è finita (al massimo 1 secondo).</source>
        <translation>Handing the sheets over to the printer: the window closes as soon as that is done (at most 1 second).</translation>
    </message>
</context>
</TS>
