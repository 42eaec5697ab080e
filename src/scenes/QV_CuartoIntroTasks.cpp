// The introduction: the opening story under the large mask, one page per tap
// of the next button; the tap after the fourth page enters the locked room.
// Its delay object also carries the game's store of translated texts.

#include "app/Main.h"
#include "scenes/SceneScripts.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// The interface and story texts, in list order. The screens and the story
// art carry their own copies; nothing runs these tasks.
const char* const kTranslations[][7] = {
    // Menus and options
    {"Política de privacidad", "Privacy policy", "Política de privacidade", "Politique de confidentialité",
     "Datenschutzerklärung", "Informativa sulla privacy", "Политика конфиденциальности"},
    {"Menú principal", "Main menu", "Menu principal", "Menu principal", "Hauptmenü", "Menu principale",
     "Главное меню"},
    {"Thimbral", "Thimbral", "Thimbral", "Thimbral", "Thimbral", "Thimbral", "Thimbral"},
    {"Cómo jugar", "How to play", "Como jogar", "Comment jouer", "Spielanleitung", "Come giocare",
     "Как играть"},
    {"Síguenos", "Follow us", "Siga-nos", "Suivez-nous", "Folge uns", "Seguici", "Подписывайтесь на нас"},
    {"Califícanos", "Rate us", "Avalie-nos", "Notez-nous", "Bewerte uns", "Valutaci", "Оцените нас"},
    {"Seleccionar Idioma", "Select Language", "Selecionar idioma", "Sélectionnez la langue",
     "Wählen Sie die Sprache aus", "Seleziona la lingua", "Выберите язык"},
    // How to play
    {"Interactúa con los objetos tocándolos.", "Interact with the objects by tapping them.",
     "Interaja com os objetos tocando neles.", "Interagissez avec les objets en les touchant.",
     "Interagiere mit den Objekten, indem du sie berührst.", "Interagisci con gli oggetti toccandoli.",
     "Нажмите на объекты для взаимодействия с ними"},
    {"Usa las flechas para moverte dentro de la habitación.", "Use the arrows to move around the room.",
     "Use as setas para se mover pelo quarto.", "Utilisez les flèches pour vous déplacer dans la pièce.",
     "Benutze die Pfeile, um dich im Zimmer zu bewegen.", "Usa le frecce per muoverti nella stanza.",
     "Используйте стрелки, чтобы перемещаться по комнате."},
    {"Selecciona un objeto del inventario y luego toca el lugar donde desees usarlo.",
     "Select an object in the inventory and then tap the place where you want to use it.",
     "Selecione um objeto do inventário e depois toque no lugar onde deseja usá-lo.",
     "Sélectionnez un objet de l'inventaire puis touchez l'endroit où vous voulez l'utiliser.",
     "Wähle einen Gegenstand im Inventar und berühre dann die Stelle, an der du ihn benutzen willst.",
     "Seleziona un oggetto dell'inventario e poi tocca il punto in cui vuoi usarlo.",
     "Выберите предмет в инвентаре, а затем нажмите на место, где хотите его использовать."},
    {"Algunos objetos del inventario se pueden combinar.", "Some inventory objects can be combined.",
     "Alguns objetos do inventário podem ser combinados.",
     "Certains objets de l'inventaire peuvent être combinés.",
     "Manche Gegenstände im Inventar lassen sich kombinieren.",
     "Alcuni oggetti dell'inventario possono essere combinati.",
     "Некоторые предметы инвентаря можно объединять."},
    // Saving notice and options panel
    {"Guardando", "Saving", "Salvando", "Enregistrement", "Speichern", "Salvataggio", "Сохранить"},
    {"Rápido", "Fast", "Rápido", "Rapide", "Schnell", "Veloce", "Быстро"},
    {"Normal", "Normal", "Normal", "Normale", "Normal", "Normale", "Нормально"},
    {"Lento", "Slow", "Lento", "Lente", "Langsam", "Lento", "Медленно"},
    {"Configuración", "Settings", "Configurações", "Configuration", "Einstellungen", "Impostazioni",
     "Настройки"},
    {"Velocidad de lectura", "Reading Speed", "Velocidade de leitura", "Vitesse de lecture",
     "Lesegeschwindigkeit", "Velocità di lettura", "Скорость чтения"},
    {"Volver", "Resume", "Voltar", "Revenir", "Fortfahren", "Riprendi", "Возобновить"},
    // End screen
    {"¡Gracias por jugar!", "Thanks for playing!", "Obrigado por jogar!", "Merci d'avoir joué!",
     "Danke fürs Spielen!", "Grazie per aver giocato!", "Спасибо за игру!"},
    {"La historia de Grellmoor continuará pronto.", "The story of Grellmoor will continue soon.",
     "A história de Grellmoor continuará em breve.", "L'histoire de Grellmoor continuera bientôt.",
     "Die Geschichte von Grellmoor geht bald weiter.", "La storia di Grellmoor continuerà presto.",
     "История Греллмура скоро продолжится."},
    {"Si te gustó este juego califícanos y danos tu opinión.",
     "If you liked this game, rate us and give us your opinion.",
     "Se você gostou deste jogo, avalie-nos e dê sua opinião.",
     "Si vous avez aimé ce jeu, notez-nous et donnez-nous votre avis.",
     "Wenn dir dieses Spiel gefallen hat, bewerte uns und sag uns deine Meinung.",
     "Se ti è piaciuto questo gioco, valutaci e dacci la tua opinione.",
     "Если вам понравилась эта игра, оцените нас и поделитесь своим мнением."},
    {"Síguenos en nuestras redes y entérate de las últimas novedades:",
     "Follow us on our social networks and hear the latest news:",
     "Siga-nos nas nossas redes e fique sabendo das últimas novidades:",
     "Suivez-nous sur nos réseaux et découvrez les dernières nouveautés :",
     "Folge uns in unseren Netzwerken und erfahre die neuesten Nachrichten:",
     "Seguici sui nostri social e scopri le ultime novità:",
     "Подписывайтесь на нас в соцсетях и узнавайте последние новости:"},
    // Opening narration
    {"Hace veinte años ocurrió un asesinato en esta casa.",
     "Twenty years ago a murder took place in this house.",
     "Há vinte anos aconteceu um assassinato nesta casa.",
     "Il y a vingt ans, un meurtre a eu lieu dans cette maison.",
     "Vor zwanzig Jahren geschah in diesem Haus ein Mord.",
     "Vent'anni fa in questa casa avvenne un omicidio.",
     "Двадцать лет назад в этом доме произошло убийство."},
    {"El crimen nunca fue resuelto.", "The crime was never solved.", "O crime nunca foi resolvido.",
     "Le crime n'a jamais été résolu.", "Das Verbrechen wurde nie aufgeklärt.",
     "Il delitto non fu mai risolto.", "Преступление так и не было раскрыто."},
    {"Desde entonces la casa ha estado vacía.", "Since then the house has stood empty.",
     "Desde então a casa está vazia.", "Depuis, la maison est restée vide.", "Seitdem steht das Haus leer.",
     "Da allora la casa è rimasta vuota.", "С тех пор дом стоит пустым."},
    {"La gente del pueblo dice que ve cosas extrañas en ella.",
     "The townspeople say they see strange things in it.",
     "As pessoas da cidade dizem que veem coisas estranhas nela.",
     "Les gens du village disent y voir des choses étranges.",
     "Die Leute im Ort sagen, sie sehen dort seltsame Dinge.",
     "La gente del paese dice di vedervi cose strane.",
     "Жители городка говорят, что видят в нём странные вещи."},
    {"Algunos aseguran haber visto a una niña en la ventana.",
     "Some swear they have seen a girl at the window.", "Alguns afirmam ter visto uma menina na janela.",
     "Certains affirment avoir vu une fillette à la fenêtre.",
     "Manche schwören, ein Mädchen am Fenster gesehen zu haben.",
     "Alcuni giurano di aver visto una bambina alla finestra.",
     "Некоторые уверяют, что видели в окне девочку."},
    {"Nadie se atreve a acercarse.", "Nobody dares to come near.", "Ninguém se atreve a se aproximar.",
     "Personne n'ose s'en approcher.", "Niemand wagt es, sich zu nähern.", "Nessuno osa avvicinarsi.",
     "Никто не решается подойти."},
    {"Pero algo dentro de la casa me llama.", "But something inside the house is calling me.",
     "Mas algo dentro da casa está me chamando.", "Mais quelque chose dans la maison m'appelle.",
     "Aber etwas im Haus ruft nach mir.", "Ma qualcosa dentro la casa mi chiama.",
     "Но что-то в доме зовёт меня."},
    {"No puedo resistirme.", "I cannot resist.", "Não consigo resistir.", "Je ne peux pas résister.",
     "Ich kann nicht widerstehen.", "Non riesco a resistere.", "Я не могу устоять."},
    {"Entro a mirar.", "I go in to look.", "Entro para olhar.", "J'entre pour regarder.",
     "Ich gehe hinein, um nachzusehen.", "Entro a guardare.", "Я вхожу, чтобы осмотреться."},
    {"Y la puerta se cierra detrás de mí.", "And the door closes behind me.",
     "E a porta se fecha atrás de mim.", "Et la porte se referme derrière moi.",
     "Und die Tür schließt sich hinter mir.", "E la porta si chiude alle mie spalle.",
     "И дверь закрывается за мной."},
    // Ending
    {"Por fin estoy afuera.", "At last I am outside.", "Finalmente estou do lado de fora.",
     "Enfin, je suis dehors.", "Endlich bin ich draußen.", "Finalmente sono fuori.", "Наконец-то я снаружи."},
    {"Respiro el aire de la noche.", "I breathe the night air.", "Respiro o ar da noite.",
     "Je respire l'air de la nuit.", "Ich atme die Nachtluft.", "Respiro l'aria della notte.",
     "Я вдыхаю ночной воздух."},
    {"En el suelo hay un periódico viejo.", "There is an old newspaper on the ground.",
     "Há um jornal velho no chão.", "Il y a un vieux journal par terre.",
     "Auf dem Boden liegt eine alte Zeitung.", "Per terra c'è un vecchio giornale.",
     "На земле лежит старая газета."},
    {"Le falta un pedazo.", "A piece of it is missing.", "Falta um pedaço dele.", "Il lui manque un morceau.",
     "Ein Stück davon fehlt.", "Ne manca un pezzo.", "От неё оторван кусок."},
    {"El pedazo que encontré encaja perfectamente.", "The piece I found fits perfectly.",
     "O pedaço que encontrei se encaixa perfeitamente.",
     "Le morceau que j'ai trouvé s'y ajuste parfaitement.", "Das Stück, das ich gefunden habe, passt genau.",
     "Il pezzo che ho trovato combacia perfettamente.", "Найденный мной кусок подходит идеально."},
    {"HERMANOS ASESINADOS EN SU PROPIA CASA", "SIBLINGS MURDERED IN THEIR OWN HOME",
     "IRMÃOS ASSASSINADOS EM SUA PRÓPRIA CASA", "FRÈRE ET SŒUR ASSASSINÉS DANS LEUR PROPRE MAISON",
     "GESCHWISTER IM EIGENEN HAUS ERMORDET", "FRATELLI ASSASSINATI NELLA LORO CASA",
     "БРАТ И СЕСТРА УБИТЫ В СОБСТВЕННОМ ДОМЕ"},
    {"Reconozco la foto.", "I recognise the photo.", "Reconheço a foto.", "Je reconnais la photo.",
     "Ich erkenne das Foto.", "Riconosco la foto.", "Я узнаю фотографию."},
    {"Reconozco la casa.", "I recognise the house.", "Reconheço a casa.", "Je reconnais la maison.",
     "Ich erkenne das Haus.", "Riconosco la casa.", "Я узнаю этот дом."},
    {"Reconozco los nombres.", "I recognise the names.", "Reconheço os nomes.", "Je reconnais les noms.",
     "Ich erkenne die Namen.", "Riconosco i nomi.", "Я узнаю имена."},
    {"Ahora lo entiendo todo.", "Now I understand everything.", "Agora entendo tudo.",
     "Maintenant je comprends tout.", "Jetzt verstehe ich alles.", "Ora capisco tutto.",
     "Теперь я всё понимаю."},
    {"Nadie me llamaba desde afuera.", "Nobody was calling me from outside.", "Ninguém me chamava de fora.",
     "Personne ne m'appelait du dehors.", "Niemand hat mich von draußen gerufen.",
     "Nessuno mi chiamava da fuori.", "Никто не звал меня снаружи."},
    {"Esta casa es mi hogar.", "This house is my home.", "Esta casa é o meu lar.",
     "Cette maison est ma maison.", "Dieses Haus ist mein Zuhause.", "Questa casa è la mia casa.",
     "Этот дом — мой дом."},
    {"Siempre lo fue.", "It always was.", "Sempre foi.", "Elle l'a toujours été.", "Das war es schon immer.",
     "Lo è sempre stata.", "Так было всегда."},
    // Diary
    {"Lunes 12 de agosto", "Monday 12 August", "Segunda-feira, 12 de agosto", "Lundi 12 août",
     "Montag, 12. August", "Lunedì 12 agosto", "Понедельник, 12 августа"},
    {"Hoy vi a un hombre extraño frente a la casa. Miraba hacia mi ventana.",
     "Today I saw a strange man in front of the house. He was looking at my window.",
     "Hoje vi um homem estranho em frente à casa. Ele olhava para a minha janela.",
     "Aujourd'hui j'ai vu un homme étrange devant la maison. Il regardait ma fenêtre.",
     "Heute sah ich einen seltsamen Mann vor dem Haus. Er sah zu meinem Fenster.",
     "Oggi ho visto un uomo strano davanti alla casa. Guardava la mia finestra.",
     "Сегодня я видела странного мужчину перед домом. Он смотрел на моё окно."},
    {"Martes 13 de agosto", "Tuesday 13 August", "Terça-feira, 13 de agosto", "Mardi 13 août",
     "Dienstag, 13. August", "Martedì 13 agosto", "Вторник, 13 августа"},
    {"Volvió. Estuvo horas parado en la esquina.", "He came back. He stood on the corner for hours.",
     "Ele voltou. Ficou horas parado na esquina.",
     "Il est revenu. Il est resté des heures au coin de la rue.",
     "Er kam wieder. Er stand stundenlang an der Ecke.", "È tornato. È rimasto ore fermo all'angolo.",
     "Он вернулся. Он часами стоял на углу."},
    {"Miércoles 14 de agosto", "Wednesday 14 August", "Quarta-feira, 14 de agosto", "Mercredi 14 août",
     "Mittwoch, 14. August", "Mercoledì 14 agosto", "Среда, 14 августа"},
    {"Se lo conté a mi hermano, pero no me creyó.", "I told my brother, but he did not believe me.",
     "Contei ao meu irmão, mas ele não acreditou em mim.",
     "Je l'ai dit à mon frère, mais il ne m'a pas crue.",
     "Ich habe es meinem Bruder erzählt, aber er hat mir nicht geglaubt.",
     "L'ho detto a mio fratello, ma non mi ha creduto.", "Я рассказала брату, но он мне не поверил."},
    {"Jueves 15 de agosto", "Thursday 15 August", "Quinta-feira, 15 de agosto", "Jeudi 15 août",
     "Donnerstag, 15. August", "Giovedì 15 agosto", "Четверг, 15 августа"},
    {"Le tomé fotos desde mi ventana. Finge leer el periódico.",
     "I took photos of him from my window. He pretends to read the newspaper.",
     "Tirei fotos dele da minha janela. Ele finge ler o jornal.",
     "Je l'ai photographié depuis ma fenêtre. Il fait semblant de lire le journal.",
     "Ich habe ihn von meinem Fenster aus fotografiert. Er tut so, als lese er Zeitung.",
     "L'ho fotografato dalla mia finestra. Finge di leggere il giornale.",
     "Я сфотографировала его из окна. Он делает вид, что читает газету."},
    {"Viernes 16 de agosto", "Friday 16 August", "Sexta-feira, 16 de agosto", "Vendredi 16 août",
     "Freitag, 16. August", "Venerdì 16 agosto", "Пятница, 16 августа"},
    {"Esta noche intentó abrir la puerta de la casa. Tengo miedo.",
     "Tonight he tried to open the front door. I am scared.",
     "Esta noite ele tentou abrir a porta da casa. Estou com medo.",
     "Ce soir il a essayé d'ouvrir la porte de la maison. J'ai peur.",
     "Heute Nacht hat er versucht, die Haustür zu öffnen. Ich habe Angst.",
     "Stanotte ha cercato di aprire la porta di casa. Ho paura.",
     "Этой ночью он пытался открыть входную дверь. Мне страшно."},
    {"Sábado 17 de agosto", "Saturday 17 August", "Sábado, 17 de agosto", "Samedi 17 août",
     "Samstag, 17. August", "Sabato 17 agosto", "Суббота, 17 августа"},
    {"Mis padres salieron. Estamos solos. Él sigue ahí afuera.",
     "My parents went out. We are alone. He is still out there.",
     "Meus pais saíram. Estamos sozinhos. Ele continua lá fora.",
     "Mes parents sont sortis. Nous sommes seuls. Il est toujours dehors.",
     "Meine Eltern sind ausgegangen. Wir sind allein. Er ist immer noch da draußen.",
     "I miei genitori sono usciti. Siamo soli. Lui è ancora là fuori.",
     "Родители ушли. Мы одни. Он всё ещё там, снаружи."},
    {"Domingo 18 de agosto", "Sunday 18 August", "Domingo, 18 de agosto", "Dimanche 18 août",
     "Sonntag, 18. August", "Domenica 18 agosto", "Воскресенье, 18 августа"},
    {"Escuché un ruido abajo. Me encerré en mi cuarto.",
     "I heard a noise downstairs. I locked myself in my room.",
     "Ouvi um barulho lá embaixo. Tranquei-me no meu quarto.",
     "J'ai entendu un bruit en bas. Je me suis enfermée dans ma chambre.",
     "Ich hörte unten ein Geräusch. Ich habe mich in meinem Zimmer eingeschlossen.",
     "Ho sentito un rumore di sotto. Mi sono chiusa nella mia stanza.",
     "Я услышала шум внизу. Я заперлась в своей комнате."},
    {"Escucho pasos en la escalera.", "I hear steps on the stairs.", "Ouço passos na escada.",
     "J'entends des pas dans l'escalier.", "Ich höre Schritte auf der Treppe.",
     "Sento dei passi sulle scale.", "Я слышу шаги на лестнице."},
    {"Se acercan.", "They are coming closer.", "Estão se aproximando.", "Ils se rapprochent.",
     "Sie kommen näher.", "Si avvicinano.", "Они приближаются."},
    {"Están frente a mi puerta.", "They are outside my door.", "Estão diante da minha porta.",
     "Ils sont devant ma porte.", "Sie sind vor meiner Tür.", "Sono davanti alla mia porta.",
     "Они у моей двери."},
    {"Si alguien encuentra este diario...", "If anyone finds this diary...",
     "Se alguém encontrar este diário...", "Si quelqu'un trouve ce journal...",
     "Wenn jemand dieses Tagebuch findet...", "Se qualcuno trova questo diario...",
     "Если кто-нибудь найдёт этот дневник..."},
    // Photo notes
    {"Jueves, 10:00", "Thursday, 10:00", "Quinta-feira, 10:00", "Jeudi, 10 h 00", "Donnerstag, 10:00",
     "Giovedì, 10:00", "Четверг, 10:00"},
    {"Estuvo parado ahí durante horas.", "He stood there for hours.", "Ficou parado ali durante horas.",
     "Il est resté planté là pendant des heures.", "Er stand stundenlang dort.",
     "È rimasto lì fermo per ore.", "Он простоял там несколько часов."},
    {"Jueves, 15:00", "Thursday, 15:00", "Quinta-feira, 15:00", "Jeudi, 15 h 00", "Donnerstag, 15:00",
     "Giovedì, 15:00", "Четверг, 15:00"},
    {"Fingía leer el periódico.", "He pretended to read the newspaper.", "Fingia ler o jornal.",
     "Il faisait semblant de lire le journal.", "Er tat so, als lese er Zeitung.",
     "Fingeva di leggere il giornale.", "Он делал вид, что читает газету."},
    {"Un pedazo de papel está roto.", "A piece of paper is torn.", "Um pedaço de papel está rasgado.",
     "Un morceau de papier est déchiré.", "Ein Stück Papier ist abgerissen.",
     "Un pezzo di carta è strappato.", "Кусок бумаги оторван."},
    {"Falta la otra mitad.", "The other half is missing.", "Falta a outra metade.", "L'autre moitié manque.",
     "Die andere Hälfte fehlt.", "Manca l'altra metà.", "Не хватает второй половины."},
    {"Viernes, 09:00", "Friday, 09:00", "Sexta-feira, 09:00", "Vendredi, 9 h 00", "Freitag, 09:00",
     "Venerdì, 09:00", "Пятница, 09:00"},
    {"Fingía no verme.", "He pretended not to see me.", "Fingia não me ver.",
     "Il faisait semblant de ne pas me voir.", "Er tat so, als sähe er mich nicht.",
     "Fingeva di non vedermi.", "Он делал вид, что не видит меня."},
    {"Viernes, 21:00", "Friday, 21:00", "Sexta-feira, 21:00", "Vendredi, 21 h 00", "Freitag, 21:00",
     "Venerdì, 21:00", "Пятница, 21:00"},
    {"Me miraba fijamente.", "He stared at me.", "Ele me encarava.", "Il me fixait du regard.",
     "Er starrte mich an.", "Mi fissava.", "Он пристально смотрел на меня."},
    // Headlines and warning
    {"HORROR EN EL PUEBLO", "HORROR IN THE TOWN", "HORROR NA CIDADE", "HORREUR AU VILLAGE", "GRAUEN IM ORT",
     "ORRORE IN PAESE", "УЖАС В ГОРОДКЕ"},
    {"UN CRIMEN HORRIBLE", "A HORRIBLE CRIME", "UM CRIME HORRÍVEL", "UN CRIME HORRIBLE",
     "EIN SCHRECKLICHES VERBRECHEN", "UN CRIMINE ORRIBILE", "УЖАСНОЕ ПРЕСТУПЛЕНИЕ"},
    {"UN ASESINATO SIN RESOLVER", "AN UNSOLVED MURDER", "UM ASSASSINATO SEM SOLUÇÃO", "UN MEURTRE NON RÉSOLU",
     "EIN UNGEKLÄRTER MORD", "UN OMICIDIO IRRISOLTO", "НЕРАСКРЫТОЕ УБИЙСТВО"},
    {"No deberías salir.", "You should not leave.", "Você não deveria sair.", "Tu ne devrais pas sortir.",
     "Du solltest nicht hinausgehen.", "Non dovresti uscire.", "Тебе не стоит выходить."},
};

Friend* Event(Item* item, const std::string& name) {
    return item ? item->AddFriend(name, "", "") : nullptr;
}

}  // namespace

void QV_CuartoIntroTasks::Run() {
    Main::curScene(Main::FindScene("CUARTO_INTRO"));
    Scene* scene = Main::curScene();
    if (!scene) return;
    scene->ReleaseNearBases = false;
    scene->FreeTargetPointIfBlocked = false;

    // Start of play: the bar hidden and the large mask shown together with
    // the preamble's launch.
    Item* start = Main::AddItem(std::monostate{}, "STARTGAME", "S");
    if (Friend* f = Event(start, "STARTGAME")) {
        f->AddTask("LUNCHER", "LUNCHER", "", std::string(), "START");
        f->AddTask("OCULTA_INVENTARIO", "INVENTORY", "VISIBLE", false, "LUNCHER");
        f->AddTask("MUESTRA_MASCARA_GRANDE", "VELMORA_SHOW_MASK", "LARGE", std::string(), "LUNCHER");
        Task* t = f->AddTask("DELAY_INTRO", "DELAY", "", std::string("0"), "LUNCHER");
        t->ItemName = "DELAY_CUARTO_INTRO";
        t->FriendToLunch = "DELAY_CUARTO_INTRO_INTRO";
    }

    Item* delay = Main::AddItem(std::monostate{}, "DELAY_CUARTO_INTRO", "D");
    if (Friend* f = Event(delay, "DELAY_TRANSLATE")) {
        f->AddTask("DUMMY", "DUMMY", "", std::string(), "START");
        for (const auto& row : kTranslations) {
            Task* t = f->AddTask("PANEL", "PANEL", "0", std::string(row[0]), "");
            for (int i = 1; i < 7; ++i) t->AddTranslation(row[i]);
        }
    }
    if (Friend* f = Event(delay, "DELAY_CUARTO_INTRO_INTRO")) {
        f->AddTask("DUMMY", "DUMMY", "", std::string(), "START");
        Task* t = f->AddTask("ANI_INTRO_GPLAY_PREAMBULO", "ITEM", "GOTOANDPLAY", std::string(), "DUMMY");
        t->ItemName = "ANI_INTRO";
        t->FrameLabel = "Preambulo";
        t->PlayMode = "SYNC";
    }

    Main::AddItem(std::monostate{}, "InventoryCuartoIntro", "I");
    Main::AddItem(std::monostate{}, "MouseCuartoIntro", "M");
    if (Friend* f =
            Event(Main::AddItem(std::string("mcWalkRange"), "TerrenoCuartoIntro", "T"), "MouseCuartoIntro"))
        f->AddTask("CAMINAR", "WALK", "MOUSE", std::string(), "START");

    // The next button: each tap plays the first page not yet shown; after
    // the fourth the door wall's entry list takes over.
    Item* next = Main::AddItem(std::string("mcBotonSiguienteIntro"), "BOTON_SIGUIENTE_INTRO", "W", "");
    if (Friend* f = next ? next->AddFriend("MOUSE") : nullptr) {
        f->AddTask("DUMMY", "DUMMY", "", std::string(), "START");
        Task* decide = f->AddTask("DECIDE_INTRO_STORY", "CONDITIONAL", "", std::string(), "DUMMY");
        for (int page = 1; page <= 4; ++page) {
            const std::string n = std::to_string(page);
            const std::string play = "ANI_INTRO_GPLAY_HISTORIA" + n;
            decide->AddCondition("DONTHAVE@INTRO_STORY" + n, play);
            Task* t = f->AddTask(play, "ITEM", "GOTOANDPLAY", std::string(), "");
            t->ItemName = "ANI_INTRO";
            t->FrameLabel = "Historia" + n;
            t->PlayMode = "SYNC";
            f->AddTask("ADD_INTRO_STORY" + n, "ACTION", "ADD", "INTRO_STORY" + n, play);
        }
        decide->AddCondition("ELSE", "DELAY_CUARTO_DOOR_INTRO");
        Task* t = f->AddTask("DELAY_CUARTO_DOOR_INTRO", "DELAY", "", std::string("0"), "");
        t->ItemName = "DELAY_CUARTO_DOOR";
        t->FriendToLunch = "DELAY_CUARTO_DOOR_INTRO";
    }

    if (Item* ani = Main::AddItem(std::string("mcAniIntro"), "ANI_INTRO", "W", "")) ani->RemoveMouseEvents();
}
